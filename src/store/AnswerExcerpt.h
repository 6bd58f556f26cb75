#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The most characters of a service's answer that a log line shows: enough to tell answers apart, while an
// answer of any size (a stranger may send megabytes) costs the log one short line.
constexpr size_t kAnswerExcerptLength = 200;

// The first kAnswerExcerptLength characters of text as one line of valid UTF-8: a byte that begins no valid
// UTF-8 character, and a control character (line breaks included), each show as U+FFFD. A longer text ends
// in "… (N bytes)" with its whole size.
std::string answerExcerpt(std::string_view text);

}  // namespace game
