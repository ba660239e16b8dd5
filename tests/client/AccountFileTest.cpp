// The login server's account file: salted hashes only, read back as written, and a password
// checks against its own hash and no other.
#include "AccountFile.h"
#include "PasswordHashing.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tevrano::sample {
namespace {

// Password hashing has to be initialised before any hash is made, and a failed assertion in SetUp
// keeps the test body from running. Plain relative paths and m_dir's helpers name the same folder.
class AccountFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitPasswordHashing()); }
    TempWorkingDir m_dir;
};

TEST_F(AccountFileTest, StoresSaltedHashesThatVerifyOnlyTheirPassword) {
    AccountFile accounts;
    const std::string password = GeneratePassword(12);
    accounts.Set("demo", HashPassword(password));
    // Both accounts get the same password, so the hashes can differ further down only through
    // their salt.
    accounts.Set("静默玩家", HashPassword(password));
    ASSERT_TRUE(accounts.Save("accounts"));

    std::ifstream in("accounts");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(password), std::string::npos) << "no password in the file";

    AccountFile read;
    ASSERT_TRUE(read.Load("accounts"));
    ASSERT_EQ(read.Size(), 2u);
    ASSERT_NE(read.HashOf("demo"), nullptr);
    ASSERT_NE(read.HashOf("静默玩家"), nullptr);
    EXPECT_NE(*read.HashOf("demo"), *read.HashOf("静默玩家")) << "each hash has its own salt";
    EXPECT_TRUE(VerifyPassword(*read.HashOf("demo"), password));
    EXPECT_FALSE(VerifyPassword(*read.HashOf("demo"), password + "x"));
    EXPECT_EQ(read.HashOf("nobody"), nullptr);

    struct stat info {};
    ASSERT_EQ(stat("accounts", &info), 0);
    // The mask 077 keeps the group and other bits: 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(info.st_mode & 077, 0u) << "readable by its owner only";
}

TEST_F(AccountFileTest, AMissingFileIsAnEmptyStoreAndBrokenLinesAreSkipped) {
    AccountFile none;
    // Load succeeds on a missing file, so its result does not tell whether the file was there.
    EXPECT_TRUE(none.Load("no-such-file"));
    EXPECT_EQ(none.Size(), 0u);

    // Only the third line counts: "garbage" has no length prefix, "9:short" announces nine
    // characters but has five, and the last line is empty. The 4 matches "demo", and the text
    // after the blank is kept as it stands, without being checked as a real hash.
    std::ofstream("accounts") << "garbage\n9:short $x\n4:demo $argon2id$hash\n\n";
    AccountFile read;
    ASSERT_TRUE(read.Load("accounts"));
    EXPECT_EQ(read.Size(), 1u);
    ASSERT_NE(read.HashOf("demo"), nullptr);
    EXPECT_EQ(*read.HashOf("demo"), "$argon2id$hash");
}

TEST_F(AccountFileTest, ALeftoverTemporaryFileIsNeitherReusedNorFollowed) {
    struct Leftover {
        const char* what;
        bool symlink;  // accounts.new links to a file of someone else's; otherwise it is a 0644 file
    };
    for (const Leftover leftover :
         {Leftover{"a world-readable accounts.new", false}, Leftover{"a symbolic link at accounts.new", true}}) {
        SCOPED_TRACE(leftover.what);
        // The pass before leaves its saved accounts file behind, so each pass clears both names
        // first. Removing a symbolic link deletes the link and not its target.
        std::remove("accounts");
        std::remove("accounts.new");
        m_dir.WriteFile("victim", "not the server's\n");
        if (leftover.symlink) {
            ASSERT_EQ(symlink("victim", "accounts.new"), 0);
        } else {
            m_dir.WriteFile("accounts.new", "stale\n");
            ASSERT_EQ(chmod("accounts.new", 0644), 0);
        }

        AccountFile accounts;
        accounts.Set("demo", "$argon2id$hash");
        ASSERT_TRUE(accounts.Save("accounts"));

        struct stat info {};
        // lstat reports on the name itself. With stat, a link to victim would pass as a regular
        // file.
        ASSERT_EQ(lstat("accounts", &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the account file is a file of its own";
        // Opening an existing file does not change its mode, so a reused leftover would still show
        // 0644 here.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable by its owner only";
        EXPECT_NE(lstat("accounts.new", &info), 0) << "no temporary file left";
        EXPECT_EQ(m_dir.ReadFile("victim"), "not the server's\n") << "the link's target is untouched";
        AccountFile read;
        ASSERT_TRUE(read.Load("accounts"));
        ASSERT_NE(read.HashOf("demo"), nullptr);
        EXPECT_EQ(*read.HashOf("demo"), "$argon2id$hash");
    }
}

TEST(AccountNames, OnlyTypeableNamesOfSaneLengthAreAccepted) {
    EXPECT_TRUE(IsAcceptableAccountName("demo"));
    EXPECT_TRUE(IsAcceptableAccountName("静默玩家"));
    EXPECT_TRUE(IsAcceptableAccountName("with blank"));
    EXPECT_FALSE(IsAcceptableAccountName(""));
    EXPECT_FALSE(IsAcceptableAccountName("line\nbreak"));
    // 65 bytes is one case beyond the limit; the exact limit is not pinned here.
    EXPECT_FALSE(IsAcceptableAccountName(std::string(65, 'a')));
}

TEST(GeneratedPasswords, HaveTheAskedLengthAndDiffer) {
    // These tests have no fixture, so hashing is initialised here.
    ASSERT_TRUE(InitPasswordHashing());
    const std::string a = GeneratePassword(12);
    EXPECT_EQ(a.size(), 12u);
    EXPECT_NE(a, GeneratePassword(12));
}

}  // namespace
}  // namespace tevrano::sample
