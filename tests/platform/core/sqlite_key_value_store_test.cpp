/*
 * Exercises the SQLite key-value store against real files, with reopening, killed processes, a
 * full disk, damaged files and places that cannot be written. Helpers produce the damage: some
 * write bytes directly, others run the store in a forked child that dies with it open. The tests
 * then open the same path again and compare values, the log and the files left beside it. Stores
 * are closed or their process is reaped before a file is read or reopened, so that what is checked
 * comes from disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/key_value_store.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which the damage test uses to compare a WAL
// that does not exist.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Writes a real store, then overwrites every page after the first (the schema page) so that the
// tables' b-trees are garbage while the header still says SQLite.
void WriteStoreWithTrashedPages(const fs::path& file) {
    {
        // The inner block closes the store, so its pages are in the main file before the bytes are
        // read below.
        auto store = KeyValueStore::OpenSqlite(file);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), std::string(1000, 'v'));
        }
    }
    std::string bytes = ReadFile(file);
    // Guards the setup: 200 values of 1000 bytes should fill far more than three pages of 4096
    // bytes. A shorter file would mean there was little or nothing to trash.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\xab');
    WriteFile(file, bytes);
}

// Runs `work` in a child process that is killed (SIGKILL) as soon as it returns, with the store it
// returns still open.
void RunAndKill(const std::function<std::unique_ptr<KeyValueStore>()>& work) {
    // Forking gives the store its own process, so it can die without taking the test with it.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Held in a variable to keep the store open until the signal. SIGKILL cannot be caught, so
        // no destructor runs and nothing gets closed or merged.
        const auto store = work();
        kill(getpid(), SIGKILL);
        // Reached only if the signal could not be sent. The child then exits normally, and the
        // check for a signal in the parent reports it.
        _exit(1);
    }
    int status = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the caller touches
    // the files.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A store whose pages were flushed into the file, then trashed, while a killed process left
// newer commits in the WAL beside it: opening it reads the WAL, and closing it could merge it in.
void WriteStoreWithTrashedPagesAndWal(const fs::path& file) {
    RunAndKill([&file] {
        auto store = KeyValueStore::OpenSqlite(file);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), std::string(1000, 'v'));
        }
        // Moves the 200 values into the main file; the write of key7 after it stays in the WAL
        // because the process is killed before closing.
        store->Flush();
        store->SetString("key7", std::string(3000, 'w'));
        return store;
    });
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Without a WAL left behind, this would only repeat the simpler case of trashed pages.
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    std::fill(bytes.begin() + 4096, bytes.end(), '\xab');
    WriteFile(file, bytes);
}

class SqliteKeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs apart, and leftovers of an aborted run are removed
        // first.
        folder = fs::temp_directory_path() /
                 ("rummy-kv-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The data folder is deliberately not created here, so a first open also has to make the
        // missing folders.
        file = folder / "data" / "store.sqlite3";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::OpenSqlite(file); }

    fs::path folder;
    fs::path file;
};

// Either number or text counts, as isText says; the other field is only a filler.
struct StoredValue {
    std::string key;
    bool isText;
    int64_t number;
    std::string text;
};

// Values picked for their edges: both ends of the 64-bit range, an empty text, a NUL inside a
// text, four-byte UTF-8 and one mebibyte of text. The key and text with quotes would alter or
// empty the table if they were pasted into SQL instead of being bound.
std::vector<StoredValue> SampleValues() {
    return {
        {"zero", false, 0, ""},
        {"negative", false, -1, ""},
        {"smallest", false, INT64_MIN, ""},
        {"largest", false, INT64_MAX, ""},
        {"empty text", true, 0, ""},
        {"flag", true, 0, "True"},
        {"non-ASCII \xc3\xbc", true, 0, "Gr\xc3\xbc\xc3\x9f\x65 \xf0\x9f\x82\xa1"},
        {"embedded NUL", true, 0, std::string("a\0b", 3)},
        {"'); DROP TABLE kv; --", true, 0, "'; DELETE FROM kv WHERE '1'='1"},
        {"large", true, 0, std::string(1 << 20, 'x')},
    };
}

void WriteValues(KeyValueStore& store, const std::vector<StoredValue>& values) {
    for (const auto& value : values) {
        if (value.isText) {
            store.SetString(value.key, value.text);
        } else {
            store.SetInt(value.key, value.number);
        }
    }
}

// The defaults, "default" and 7, do not occur among the sample values, so a lost entry cannot pass
// as a stored one. HasKey is checked separately because it does not depend on a default.
void ExpectValues(const KeyValueStore& store, const std::vector<StoredValue>& values) {
    for (const auto& value : values) {
        EXPECT_TRUE(store.HasKey(value.key)) << value.key;
        if (value.isText) {
            EXPECT_EQ(store.GetString(value.key, "default"), value.text) << value.key;
        } else {
            EXPECT_EQ(store.GetInt(value.key, 7), value.number) << value.key;
        }
    }
}

TEST_F(SqliteKeyValueStoreTest, EveryKindOfValueSurvivesReopening) {
    ScopedLogCapture log;
    const auto values = SampleValues();
    {
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        // Both keys are written twice, and "zero" also changes from text to number, so a later
        // write must replace the kind as well as the value.
        store->SetString("flag", "False");  // overwritten below with the other value
        store->SetString("zero", "was text before");
        WriteValues(*store, values);
        store->Flush();
    }
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    ExpectValues(*store, values);
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    EXPECT_TRUE(store->HasKey("'); DROP TABLE kv; --"));
}

TEST_F(SqliteKeyValueStoreTest, WritesSurviveAKilledProcess) {
    const auto values = SampleValues();
    // No flush, no close: the process dies right after the writes.
    RunAndKill([&] {
        auto store = Open();
        WriteValues(*store, values);
        return store;
    });
    // The temporary store lives until the end of this statement, long enough for the comparisons.
    ExpectValues(*Open(), values);
}

// A transaction's writes reach the file together when the outermost one ends; a process killed
// before that leaves the file as it was, whatever the inner transactions did.
TEST_F(SqliteKeyValueStoreTest, ATransactionCommitsAllItsWritesOrNone) {
    // Runs in the child process. When it does not die inside, leaving the function destroys the
    // outer transaction, which commits before RunAndKill sends its signal. The transaction refers
    // to the store object itself, so returning the owning pointer does not disturb it.
    const auto write = [this](bool dieInside) {
        std::unique_ptr<KeyValueStore> store = Open();
        store->SetString("before", "kept");
        store->SetInt("counter", 1);
        KeyValueStore::Transaction outer(*store);
        store->SetInt("counter", 2);
        {
            // Ends while the outer one is still open. Had its end committed, a child killed
            // afterwards would leave "added" in the file and "before" gone.
            KeyValueStore::Transaction inner(*store);
            store->SetString("added", "new");
            store->DeleteKey("before");
        }
        if (dieInside) {
            kill(getpid(), SIGKILL);
        }
        return store;
    };
    for (const bool dieInside : {true, false}) {
        SCOPED_TRACE(dieInside ? "killed inside" : "killed after");
        fs::remove_all(folder);
        RunAndKill([&] { return write(dieInside); });
        auto store = Open();
        // Killed inside, the file shows the state before the outer transaction: counter 1,
        // "before" kept, nothing added. Otherwise the three changes appear together.
        EXPECT_EQ(store->GetInt("counter"), dieInside ? 1 : 2);
        EXPECT_EQ(store->GetString("before", "gone"), dieInside ? "kept" : "gone");
        EXPECT_EQ(store->GetString("added", "none"), dieInside ? "none" : "new");
    }

    // Reads inside a transaction see its writes, deletes included, on both backends.
    std::unique_ptr<KeyValueStore> stores[] = {Open(), KeyValueStore::InMemory()};
    for (auto& store : stores) {
        // Stored before the transaction begins, so the delete inside it has to hide a value that
        // is already committed.
        store->SetString("old", "x");
        KeyValueStore::Transaction transaction(*store);
        store->SetInt("n", 5);
        store->DeleteKey("old");
        EXPECT_EQ(store->GetInt("n"), 5);
        EXPECT_FALSE(store->HasKey("old"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("n"));
        // Written after DeleteAll, so it must survive; the order of operations within the
        // transaction counts.
        store->SetString("last", "y");
        EXPECT_EQ(store->GetString("last"), "y");
        store->Flush();  // waits for the end of the transaction
    }
    // Closes the SQLite store first, so the values read next come from the file and not from the
    // open store's memory.
    stores[0].reset();
    auto store = Open();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_FALSE(store->HasKey("n"));
    EXPECT_EQ(store->GetString("last"), "y");
}

// Sets the process's file-size limit for the object's life (the store ignores SIGXFSZ, so a write
// beyond it fails like one on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Only the soft limit is lowered, and never above the hard one. An unprivileged process
        // could not raise a lowered hard limit again, so Lift would fail.
        limit.rlim_cur = std::min(bytes, saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lift may already have been called; setting the saved limit a second time changes nothing.
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void Lift() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
};

// With the disk full every commit fails: the player is told once, the log stays short, the values
// read back are the latest ones, and the first commit that works again writes them all.
TEST_F(SqliteKeyValueStoreTest, AFullDiskIsToldOnceAndTheChangesAreWrittenWhenSpaceReturns) {
    auto store = Open();
    store->SetString("small", "s");
    store->Flush();
    int changes = 0;
    auto counting = KeyValueStore::SavingChanged().Subscribe(nullptr, [&] { ++changes; });
    ScopedLogCapture log;
    {
        // The limit holds for each file the process writes. With 64 KiB of room above the present
        // size, the 256 KiB value cannot be committed, while reading goes on as usual.
        FileSizeLimit limit(fs::file_size(file) + 64 * 1024);
        store->SetString("big", std::string(256 * 1024, 'b'));
        ASSERT_TRUE(store->SavingFailure().has_value());
        EXPECT_EQ(changes, 1);
        // Each of these writes is a failed commit of its own. With the big value before them and
        // the transaction after them, which counts once, that makes 1 + 30 + 1 = 32.
        for (int i = 0; i < 30; ++i) {
            store->SetInt("move", i);
        }
        {
            KeyValueStore::Transaction transaction(*store);
            store->SetString("small", "changed");
            store->DeleteKey("move");
        }
        // Nothing since "small" has reached the disk, so these answers must come from changes the
        // store still holds in memory, including the delete.
        EXPECT_EQ(store->GetString("big").size(), 256u * 1024u);
        EXPECT_EQ(store->GetString("small"), "changed");
        EXPECT_FALSE(store->HasKey("move"));
        // Lines at the 1st and 10th of 32 failures.
        EXPECT_EQ(log->Count(LogLevel::Error), 2u);
        EXPECT_TRUE(log->ContainsFragment("Progress cannot be saved"));
        limit.Lift();
        // One small write is enough to start a commit, and that commit carries the earlier pending
        // changes with it. The second notification reports the recovery.
        store->SetInt("after", 1);
    }
    EXPECT_FALSE(store->SavingFailure().has_value());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(log->ContainsFragment("Progress is saved again"));
    // The callback refers to a local counter, so it is disconnected before the store is closed and
    // opened again.
    counting.Disconnect();
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetString("big").size(), 256u * 1024u);
    EXPECT_EQ(store->GetString("small"), "changed");
    EXPECT_FALSE(store->HasKey("move"));
    EXPECT_EQ(store->GetInt("after"), 1);
}

// No conversion takes place between kinds: the text "12" is not read as a number, nor the number
// 12 as text. The key still exists in either case, so HasKey is true although the default is
// returned.
TEST_F(SqliteKeyValueStoreTest, ReadingTheOtherKindOrAMissingKeyGivesTheDefault) {
    auto store = Open();
    store->SetInt("number", 12);
    store->SetString("text", "12");
    EXPECT_EQ(store->GetString("number", "none"), "none");
    EXPECT_EQ(store->GetInt("text", -5), -5);
    EXPECT_EQ(store->GetInt("missing", 3), 3);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_TRUE(store->HasKey("text"));
}

TEST_F(SqliteKeyValueStoreTest, DeletesAreStoredToo) {
    {
        auto store = Open();
        WriteValues(*store, SampleValues());
        store->DeleteKey("flag");
        // Deleting a key that was never stored must be harmless and must not disturb the delete
        // before it.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("flag"));
        EXPECT_EQ(store->GetString("flag", "gone"), "gone");
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("flag"));
        EXPECT_TRUE(store->HasKey("largest"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("largest"));
        // Written after DeleteAll in the same session; the final open must find this value and
        // none of the samples.
        store->SetInt("after", 1);
    }
    auto store = Open();
    for (const auto& value : SampleValues()) {
        EXPECT_FALSE(store->HasKey(value.key)) << value.key;
    }
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(SqliteKeyValueStoreTest, AFileThatIsNotASoundStoreIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"text file",
         [](const fs::path& file) { WriteFile(file, "{\"saved\": \"not a database\"}"); }},
        {"header only",
         [](const fs::path& file) {
             // The 16 bytes are the mark at the start of an SQLite file, with its closing NUL kept
             // by the explicit length. With 4080 filler bytes they make 4096, so the file passes
             // for SQLite only by its first bytes.
             WriteFile(file, std::string("SQLite format 3\0", 16) + std::string(4080, '\x07'));
         }},
        {"trashed pages", WriteStoreWithTrashedPages},
        {"trashed pages and a WAL", WriteStoreWithTrashedPagesAndWal},
        {"foreign table",
         [](const fs::path& file) {
             // A sound database whose kv table has another shape.
             sqlite3* db = nullptr;
             // Opening creates the file, which works because the loop has already made its folder.
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(file.parent_path());
        c.damage(file);
        // Recorded before the store sees the file, so that any write made while examining it, such
        // as merging the WAL, would show up in the comparison below.
        const std::string damaged = ReadFile(file);
        const fs::path wal = file.string() + "-wal";
        const bool hasWal = fs::exists(wal);
        const std::string damagedWal = hasWal ? ReadFile(wal) : "";
        // An earlier aside copy is never overwritten.
        const fs::path first = file.string() + ".corrupt-1";
        // Takes the first free name, so the damaged file must go to the one ending in 2.
        WriteFile(first, "earlier");

        ScopedLogCapture log;
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        const fs::path aside = file.string() + ".corrupt-2";
        EXPECT_TRUE(ReadFile(aside) == damaged) << "the file moved aside was changed";
        EXPECT_EQ(fs::exists(aside.string() + "-wal"), hasWal);
        // For cases without a WAL both sides are empty. Comparing inside EXPECT_TRUE keeps large
        // binary contents out of the failure message.
        EXPECT_TRUE(ReadFile(aside.string() + "-wal") == damagedWal) << "the WAL was changed";
        EXPECT_EQ(ReadFile(first), "earlier");
        EXPECT_TRUE(log->ContainsFragment("is not a sound database"));
        EXPECT_TRUE(log->ContainsFragment(aside.string()));

        store->SetString("fresh", "works");
        // Closed and opened again to show that the replacement is a real store on disk, not a
        // fallback in memory.
        store.reset();
        EXPECT_EQ(Open()->GetString("fresh"), "works");
    }
}

TEST_F(SqliteKeyValueStoreTest, AnUnusablePlaceGivesAWorkingStoreInMemory) {
    struct Case {
        const char* name;
        fs::path file;
    };
    fs::create_directories(folder);
    WriteFile(folder / "regular-file", "x");
    fs::create_directories(folder / "store-is-a-folder");
    const Case cases[] = {
        // Root ignores permissions, so the folder is made impossible to create instead.
        {"folder under a file", folder / "regular-file" / "sub" / "store.sqlite3"},
        {"store path is a folder", folder / "store-is-a-folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        // A place that cannot be used still yields a store, never null, so callers can go on
        // reading and writing; IsPersistent tells them that nothing will be kept.
        auto store = KeyValueStore::OpenSqlite(c.file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(log->Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log->ContainsFragment("cannot be used"));
        EXPECT_TRUE(log->ContainsFragment(c.file.string()));
        store->SetInt("still", 4);
        EXPECT_EQ(store->GetInt("still"), 4);
    }
    // What stood in the way is neither removed nor replaced, unlike a damaged store file, which is
    // moved aside.
    EXPECT_TRUE(fs::is_directory(folder / "store-is-a-folder"));
    EXPECT_EQ(ReadFile(folder / "regular-file"), "x");
}

TEST_F(SqliteKeyValueStoreTest, AFileThatCanOnlyBeReadGivesAStoreInMemory) {
    // The temporary store is closed at the end of the statement, so the file exists with its value
    // before the permissions change.
    Open()->SetInt("kept", 1);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Needs both the fallback to memory and the matching log entry, so a store that fell back for
    // another reason does not pass.
    const auto opensInMemory = [this] {
        ScopedLogCapture log;
        auto store = Open();
        return !store->IsPersistent() && log->ContainsFragment("can only be read");
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(opensInMemory());
    } else {
        // Root may write any file, so the check runs as an unprivileged user.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The group is dropped first, because after giving up the root user the process may no
            // longer change its group.
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            // A failed expectation in the child would not reach the parent, so the result travels
            // in the exit status. _exit also keeps the child from running the fixture's TearDown,
            // which would delete the folder the parent still needs.
            _exit(dropped && opensInMemory() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // The original value is still there, so the read-only file was neither replaced nor treated as
    // damaged.
    EXPECT_EQ(Open()->GetInt("kept"), 1);
}

}  // namespace
}  // namespace Platform
