/*
 * Ties SQLite connections, statements and transactions to the lifetime of objects and turns failed
 * calls into DatabaseError. A Database opens the file; a Statement is prepared on its connection,
 * bound, stepped and read, and must be destroyed before the connection is closed; a Transaction
 * rolls back unless Commit succeeded. Error texts are read from the connection, so they have to be
 * fetched before the next call on it.
 */
#include "results/Sqlite.h"

#include <sqlite3.h>

#include <cctype>

namespace results {
namespace {

// Call it right after the failed call, since sqlite3_errmsg tells of the latest one.
[[noreturn]] void Fail(sqlite3* connection, const std::string& what)
{
    throw DatabaseError(what + ": " + (connection != nullptr ? sqlite3_errmsg(connection) : "out of memory"));
}

// The file as a URI that opens it unchanging; every byte that could end or
// change the path is written as %HH.
std::string UnchangingUri(const std::filesystem::path& file)
{
    // The path "/a b?.db" becomes file:/a%20b%3F.db?immutable=1. SQLite takes no locks on an
    // immutable file, so it must not change while open.
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char byte : file.string()) {
        if (std::isalnum(byte) || byte == '/' || byte == '.' || byte == '_' || byte == '-') {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

Statement::Statement(sqlite3* connection, std::string_view sql) : connection_(connection)
{
    if (sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        Fail(connection_, "Cannot prepare a database statement");
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // SQLITE_STATIC means the text is not copied: it must outlive the steps that use it. A view
    // whose data is null binds NULL, not empty text.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        Fail(connection_, "Cannot bind a value");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK)
        Fail(connection_, "Cannot bind a value");
    return *this;
}

Statement& Statement::Bind(int index, std::optional<std::int64_t> number)
{
    if (number)
        return Bind(index, *number);
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK)
        Fail(connection_, "Cannot bind a value");
    return *this;
}

bool Statement::Step()
{
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    Fail(connection_, "Database statement failed");
}

void Statement::Run()
{
    // One step completes a statement that returns no rows; if there is a row, it is dropped.
    Step();
    Reset();
}

void Statement::Reset()
{
    // The result is ignored because it repeats an error Step has already thrown. Bound values
    // stay.
    sqlite3_reset(statement_);
}

std::int64_t Statement::Integer(int column) const
{
    // NULL reads as 0; only IsNull tells the two apart.
    return sqlite3_column_int64(statement_, column);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string_view Statement::Text(int column) const
{
    // The text is fetched before its length, as fetching may convert the value and change its
    // size. The view ends with the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr)
        return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

Database::Database(const std::filesystem::path& file, Mode mode) : file_(file)
{
    const int flags = mode == Mode::CreateIfMissing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == Mode::Existing      ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = mode == Mode::Unchanging ? UnchangingUri(file) : file.string();
    if (sqlite3_open_v2(name.c_str(), &connection_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle. It is closed here, as the destructor will not
        // run, and its message is copied first.
        const std::string message = connection_ != nullptr ? sqlite3_errmsg(connection_) : "out of memory";
        sqlite3_close(connection_);
        throw DatabaseError("Cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(connection_, kBusyTimeoutMilliseconds);
    sqlite3_extended_result_codes(connection_, 1);
    // The file is open for writing, yet query_only makes statements that would change it fail.
    if (mode == Mode::Existing)
        Execute("PRAGMA query_only = 1");
}

Database::~Database()
{
    sqlite3_close(connection_);
}

void Database::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(connection_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errmsg(connection_);
        sqlite3_free(message);
        throw DatabaseError("Database " + file_.string() + ": " + text);
    }
}

std::int64_t Database::LastInsertId() const
{
    return sqlite3_last_insert_rowid(connection_);
}

int Database::Changes() const
{
    return sqlite3_changes(connection_);
}

bool Database::WasBusy() const
{
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
    return (sqlite3_extended_errcode(connection_) & 0xFF) == SQLITE_BUSY;
}

Transaction::Transaction(Database& database) : database_(database)
{
    // IMMEDIATE takes the write lock now, so a busy database shows here and not at a later write.
    database_.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (open_) {
        try {
            database_.Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // A failed statement may have ended the transaction already.
        }
    }
}

void Transaction::Commit()
{
    database_.Execute("COMMIT");
    // Reached only if COMMIT succeeded; after a failure the destructor still rolls back.
    open_ = false;
}

} // namespace results
