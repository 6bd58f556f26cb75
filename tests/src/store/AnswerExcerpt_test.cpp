/*
 * Runs answerExcerpt over a table of answers paired with the exact text expected back, covering
 * the length limit and the replacement of bytes that cannot be shown.
 */
#include "store/AnswerExcerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(AnswerExcerpt, ShowsTheFirst200CharactersAsOneLineOfValidText) {
    // U+FFFD in UTF-8; the cases expect one for each offending byte, so the cut sequence \xe6\x88
    // gives two.
    const std::string bad = "\xEF\xBF\xBD";
    const std::string chinese = "成功";  // two characters, six bytes
    struct Case {
        std::string answer;
        std::string shown;
    };
    const Case cases[] = {
        {R"({"content":"3"})", R"({"content":"3"})"},
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(201, 'a'), std::string(200, 'a') + "… (201 bytes)"},
        // Characters are counted, not bytes.
        {[&] {
             std::string text;
             // 150 rounds make 300 characters in 900 bytes, which is over the limit.
             for (int i = 0; i < 150; ++i)
                 text += chinese;
             return text;
         }(),
         [&] {
             std::string text;
             // 100 rounds are the 200 characters kept, while the suffix gives the byte length of
             // the whole answer.
             for (int i = 0; i < 100; ++i)
                 text += chinese;
             return text + "… (900 bytes)";
         }()},
        // Line breaks and other control characters, stray or cut sequences, overlong forms and surrogates.
        {"a\nb\r\x01\x7f", "a" + bad + "b" + bad + bad + bad},
        {"\xff\xfe\x80", bad + bad + bad},
        {"\xe6\x88", bad + bad},
        {"\xc0\xaf\xed\xa0\x80", bad + bad + bad + bad + bad},
        {std::string("\0x", 2), bad + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answerExcerpt(c.answer), c.shown) << c.answer.substr(0, 20);
}

}  // namespace
}  // namespace game
