// The sample's login line protocol: what the client sends reads back on the server, and
// whatever arrives, in whatever pieces, ends as a request or a refusal, never as a hang.
#include "LoginProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace tevrano::sample {
namespace {

using Status = LoginRequestParser::Status;

// Feeds consecutive slices of at most `piece` bytes and stops at the first status other than
// NeedMore, so a refusal midway is not fed further. `piece` must be above zero or the loop would
// not advance; empty `bytes` gives NeedMore without a call to Feed.
LoginRequestParser::Status FeedInPieces(LoginRequestParser& parser, const std::string& bytes, std::size_t piece) {
    Status status = Status::NeedMore;
    for (std::size_t at = 0; at < bytes.size() && status == Status::NeedMore; at += piece) {
        status = parser.Feed(std::string_view(bytes).substr(at, piece));
    }
    return status;
}

// Fields are found by their byte lengths, so a value may itself hold ':' , digits or a line end,
// as the third case does.
TEST(LoginProtocol, RequestsReadBackExactlyWhateverThePieces) {
    const std::pair<std::string, std::string> cases[] = {{"demo", "s3cret"},
                                                         {"静默玩家", "密码 with blanks"},
                                                         {"a:b", "12:x\n"},
                                                         {"x", std::string(kMaxFieldBytes, 'p')}};
    for (const auto& [account, password] : cases) {
        // Pieces of one byte cut inside the length digits and inside multi-byte characters; 1000
        // hands the short requests over whole.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
            LoginRequestParser parser;
            ASSERT_EQ(FeedInPieces(parser, EncodeLoginRequest(account, password), piece), Status::Complete);
            EXPECT_EQ(parser.Request().account, account);
            EXPECT_EQ(parser.Request().password, password);
        }
    }
}

// Each request must be refused within a single Feed. In "LOGIN 4:demo1:pX" the lengths take "demo"
// and "p", which leaves 'X' where the line end must stand.
TEST(LoginProtocol, BrokenRequestsAreRefused) {
    const std::string cases[] = {
        "HELLO\n",                                       // another verb
        "LOGIN x:demo1:p\n",                             // no length
        "LOGIN 4:demo1:pX",                              // no line end after the fields
        "LOGIN 257:" + std::string(257, 'a') + "1:p\n",  // field too long
        "LOGIN 1234:",                                   // length with too many digits
    };
    for (const std::string& bytes : cases) {
        LoginRequestParser parser;
        EXPECT_EQ(parser.Feed(bytes), Status::Malformed) << bytes;
    }
}

TEST(LoginProtocol, AnIncompleteRequestWaitsForMore) {
    LoginRequestParser parser;
    EXPECT_EQ(parser.Feed("LOGIN 4:de"), Status::NeedMore);
    // Both fields are whole after this piece, yet the request is not complete until its line end
    // arrives.
    EXPECT_EQ(parser.Feed("mo2:pw"), Status::NeedMore);
    EXPECT_EQ(parser.Feed("\n"), Status::Complete);
}

TEST(LoginProtocol, AnswersReadBackAndUnknownLinesAreBad) {
    for (const LoginAnswer answer : {LoginAnswer::Ok, LoginAnswer::Denied, LoginAnswer::Busy, LoginAnswer::Bad}) {
        LoginAnswer read = LoginAnswer::Ok;
        ASSERT_TRUE(ParseAnswer(AnswerLine(answer), read));
        EXPECT_EQ(read, answer);
    }
    // The return value tells whether a whole line was there, `read` which answer it was. Starting
    // from Ok proves that the unknown line really sets Bad.
    LoginAnswer read = LoginAnswer::Ok;
    EXPECT_FALSE(ParseAnswer("O", read)) << "half a line";
    ASSERT_TRUE(ParseAnswer("MAYBE\n", read));
    EXPECT_EQ(read, LoginAnswer::Bad);
}

}  // namespace
}  // namespace tevrano::sample
