/*
 * Holds the constant input of two timed workloads, the mixed strings and the names, as tables of
 * string literals and hands each table out as a read-only span. The DataSets constructor walks
 * each span twice, first to add up slot sizes and then to copy the texts in table order, so entry
 * i here becomes entry i of the table the timed loops read. Both walks stop at a text's first zero
 * byte. The compiler may give equal literals, such as mixed strings 65 and 66, one address; the
 * copies in DataSets keep them apart.
 */
#include "benchmark/FixedTexts.h"

#include "benchmark/DataSets.h"

#include <iterator>

namespace benchmarking {
namespace {

// Bytes of 128 and above are code page 1252 characters. A literal is split
// where a hexadecimal escape is followed by a hexadecimal digit.
const char* const kMixedStringTexts[] = {
    "", // 0
    "S", // 1
    "XY", // 2
    "ABC", // 3
    "DEFG", // 4
    "DEFGH", // 5
    "ADEFGH", // 6
    "ADEFGHI", // 7
    "SWERfghy", // 8
    "aqwedfgykj", // 9
    "aqwedhhdsfj", // 10
    "dddddddddddd", // 11
    "dddddddddddda", // 12
    "DDDDDDDDDDDDyy", // 13
    "xDDDDDDDDDDDDjk", // 14
    "123456789asdfgwe", // 15
    "123456789asdfgert", // 16
    "123456789asdfguiop", // 17
    "12345678awsdfhjWERT", // 18
    "abcdefghijdrtyuiPOIY", // 19
    "ABCDEFGHIJQWERTY,.-\xA8+0", // 20
    "ABCDEFjGHIJQWERTY,.-\xA8+0", // 21
    "ABCDEFjGHiIJQWERTY,.-\xA8+0", // 22
    "ABCDEFjGHiIJQWERTY,.-\xA8+0u", // 23
    "AhBCDEFjGHiIJQWERTY,.-\xA8+0u", // 24
    "aAaAaAaAaAaAaAaAaAaAaAaAaAa", // 25
    "AaAaAaAaAaAaAaAaAaAaAaAaAaA", // 26
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAA", // 27
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaa", // 28
    "abcdefghijklmnopqrstuvxyz1234", // 29
    "ABCDEFGHIJKLMNOPQRSTUVXYZ1234", // 30
    "pokijuhytgfredswqazxbghuithdlm", // 31
    "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF", // 32
    "qWsedRtfGGyuHjikNbvGt567Cde\"#)(", // 33
    "SWErff677))0+08751\xA7qawrvnmd.-*\xA8,", // 34
    "hdw3r6fkjg-.eoa8u633szwq1edcvythb", // 35
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", // 36
    "ssssssssssssssssssssssssssssssssss", // 37
    "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs", // 38
    "sSsssssSssssSSSSSssSSssSssSSssssSs", // 39
    "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU", // 40
    "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu", // 41
    "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy", // 42
    "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;\xA8^", // 43
    "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb", // 44
    "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh", // 45
    "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp", // 46
    "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP", // 47
    "drtGHYUJikloP!\"#456778890?=)(/&%\xA4##\"\"!vdfgrtyw", // 48
    "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", // 49
    "jhkgytd4527250c2.z-fmhcfu3t48nmzbducerdfsfsfsf24yenxznbcxms", // 50
    "aqwe45tgbhuikhtrewsddwwww22335679\xB4\xB4\xA8'--.,m\xE6\xF8lookjyffgfewqqazxsweed", // 51
    "hytrewqasxxcvbhggyujjnmkiljgffdccdssggfdd", // 52
    "iqwertyuiopasdfghjklzxvbnm098643211\xBDszvcvt,l\xF8poytedfbn", // 53
    "hfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfh", // 54
    "jdgdhftrgfhsduwjfhftythgjdkdiwjsgfuyejjhfgehfydvchfghvgfggvghfjhvcghfjhfhgdghdhd", // 55
    "gdgdfrefsgsgsgd", // 56
    "eqrwtetyrurtuhohpjhlhkfhdfgascz<vxbcnbv,mn,.x--\xA8+\xB4" "0916354DWQERF", // 57
    "VFGFREQQasdgHKKPPOiuuyDDDSwwwwDXdxssddxXXsssxXXXsssxxSSSSSSxxxxsssXXXssx", // 58
    "jhwieruweryuwi21645yqwgdkjabgdzmrjhe72jsahdaw", // 59
    "fafsgdshfdhfjgkjg", // 60
    "jhutorlfjshwetegdghd", // 61
    "okeriue84356hfbcnzt621h3vhfR##DG", // 62
    "GD#\"!#EFGVJT%fgdu2364trvjFD#\xA4!\"DHH", // 63
    "hdsg", // 64
    "sd", // 65
    "sd", // 66
    "rtyu", // 67
    "asfdsa", // 68
    "asdadadaadf", // 69
    "XXXXXXXXXXXXX", // 70
    "XXXXXXXXXXXXXXXX", // 71
    "XXXXXXXXXXXXXXXXXXXXX", // 72
    "XXXXXXXXXXXXXXXXXXXXXXXX", // 73
    "xxxxxxxxxxxxxxxxxxxxxxxxxx", // 74
    "ccccccccccccccccc", // 75
    "jrhushrfjshdjs", // 76
    "hdsfhhdfhhd", // 77
    "wsdqjh32", // 78
    "sadastuo", // 79
};

// Surnames with one or two given names, a few the other way round, a few
// place names; entry 3 carries an a-e ligature, entries 4/34, 7/37 and 45/76
// repeat on purpose.
const char* const kNameTexts[] = {
    "Varnholt Annemarie", // 0
    "Kestrup Mattis", // 1
    "Odelmark Rune", // 2
    "Sk\xE6rholm Liva", // 3
    "Varnholt Brida", // 4
    "Tornvik Selma", // 5
    "Pellisar Jonah", // 6
    "Kestrup Ilva Marten", // 7
    "Brenhald Ola", // 8
    "Maresco Tilde", // 9
    "Quennet JB", // 10
    "Harlow Fen", // 11
    "Odelmark Sive", // 12
    "Lindquar Ivo", // 13
    "Varnholt Cas", // 14
    "Ilsa van Dorrest", // 15
    "Gravenor Eda", // 16
    "Hulvane Essa", // 17
    "Pellisar Mira", // 18
    "Kestrup Alvid", // 19
    "Ostrany Uma", // 20
    "Tornvik Harald", // 21
    "Quarrow Yanna", // 22
    "Ferrowin Tor", // 23
    "Varnholt Delia Ruth", // 24
    "Myrrande Kai", // 25
    "Odelmark Fenna", // 26
    "Cabrisse Lev", // 27
    "Vintrell Rut", // 28
    "Pellisar Oren", // 29
    "Kestrup Birte", // 30
    "Ulvstade Gro", // 31
    "Quillorane", // 32
    "Hesketh Aud", // 33
    "Varnholt Brida", // 34
    "Ebbarin Per", // 35
    "Zandrick Liv", // 36
    "Kestrup Ilva Marten", // 37
    "Rulander Mio", // 38
    "Maresco Anselm", // 39
    "Port Velandry", // 40
    "Odelmark Jorun", // 41
    "Tessaly Brun", // 42
    "Hulvane Niklas", // 43
    "Wendrith Eli", // 44
    "Drossel Kaspar", // 45
    "Pellisar Ingrid", // 46
    "Tornvik Aurel", // 47
    "Falken Siv", // 48
    "Varnholt Edda", // 49
    "Jorvald Ebba", // 50
    "Nimbrook Ada", // 51
    "Eskdale Ketil", // 52
    "Amberlund Ib", // 53
    "Marek de Oliventa", // 54
    "Glendry Nils", // 55
    "Brockhuis Al", // 56
    "Cordevin Ike", // 57
    "Istermann Bo", // 58
    "Loveday Ines", // 59
    "Mount Arrowby", // 60
    "Yarwood Tamsin", // 61
    "Pennick Orla Jane", // 62
    "Threlvik Ove", // 63
    "Eskdale Marit", // 64
    "Rosquell Ida", // 65
    "Hallbeck Una", // 66
    "Dunmarro Cia", // 67
    "Wickstad Evert", // 68
    "Abernoy Lis", // 69
    "Trevan Oda", // 70
    "Gaskerel Milo", // 71
    "Sundevik Ragna Lou", // 72
    "Fenwright Abel", // 73
    "Kirrowen Hed", // 74
    "Belmonde Sacha", // 75
    "Drossel Kaspar", // 76
    "Oakhurst Lin", // 77
    "Pryderi Vanja", // 78
    "Castellan Bri", // 79
};

// The array takes its length from its initializer, so this catches a text added or dropped without
// a change to kMixedStringCount. DataSets copies as many entries as the span holds into an array
// of kMixedStringCount pointers, with no bounds check: the pointer to an 81st text would be
// written past the end, while a missing text would leave a null pointer in the last place, still
// inside the workload's loop bound.
static_assert(std::size(kMixedStringTexts) == kMixedStringCount);
// Checked apart from the mixed strings because the two counts are separate constants that merely
// both equal 80; kNameCount sizes the names_ array in the same way.
static_assert(std::size(kNameTexts) == kNameCount);

} // namespace

// The span refers to an array with static storage duration, so the table and its texts stay valid
// while the program runs and the caller frees nothing. DataSets rounds a text with its terminator
// up to 16 bytes: the empty entry 0 takes (0 + 1 + 15) / 16 * 16 = 16 bytes, and entry 15, with 16
// characters, needs 17 and takes 32.
std::span<const char* const> MixedStringTexts()
{
    // The conversion to a span takes the length from the array type, so there is no separate count
    // to keep in step.
    return kMixedStringTexts;
}

// These are single-byte characters, so strlen counts characters: the ligature in entry 3 is the
// one byte E6, and that name has 13 bytes plus a terminator, which fit one 16-byte slot. Spelling
// it in UTF-8 would make the ligature two bytes and change what the candidates compare.
std::span<const char* const> NameTexts()
{
    return kNameTexts;
}

} // namespace benchmarking
