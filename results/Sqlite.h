#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace results {

// An error of the database library, with its message and the file it concerns.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values reach it only through Bind: no text from
// outside ever becomes part of the statement itself.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the parameter at index (from 1). The text is not copied: it must
    // stay as it is until the statement is Reset.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t number);
    Statement& Bind(int index, std::optional<std::int64_t> number);
    // Runs to the next row: true when there is one, false when done.
    bool Step();
    // Steps once, expecting no row.
    void Run();
    // Makes the statement ready to run again; bind every parameter anew.
    void Reset();

    std::int64_t Integer(int column) const;
    bool IsNull(int column) const;
    // The column's text; empty for NULL. Valid until the next Step or Reset.
    std::string_view Text(int column) const;

private:
    sqlite3* connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// One connection to a database file. Writers wait for each other (busy
// timeout, long enough for another importer's largest file to go in)
// rather than fail at once.
class Database {
public:
    // How long a writer waits for another one.
    static constexpr int kBusyTimeoutMilliseconds = 120000;

    // Existing opens a file that is there, for reading; writable where the
    // file system allows it (the library opens it read-only elsewhere),
    // because a writer killed in the middle of a transaction leaves a journal
    // that only a writable connection can roll back before it reads, and
    // because the last connection to end takes the write-ahead log's side
    // files away. It refuses every change. Unchanging reads a file no one can
    // change (its folder or mount is read-only) without any side file.
    enum class Mode { Existing, Unchanging, CreateIfMissing };
    Database(const std::filesystem::path& file, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that take no parameters (fixed schema texts only).
    void Execute(const char* sql);
    Statement Prepare(std::string_view sql) const { return Statement(connection_, sql); }
    std::int64_t LastInsertId() const;
    // Rows the last INSERT, UPDATE or DELETE changed.
    int Changes() const;
    // True when the last failure was another connection holding the file.
    bool WasBusy() const;
    const std::filesystem::path& File() const { return file_; }

private:
    sqlite3* connection_ = nullptr;
    std::filesystem::path file_;
};

// A write transaction that takes the write lock at once; rolled back unless
// Commit is called.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& database_;
    bool open_ = true;
};

} // namespace results
