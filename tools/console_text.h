// The console's text: received bytes as the text it holds, with the line
// ends in the order they came, which is what the console counts against its
// limit and what its log file holds, and the form the edit shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kConsoleTextLimit = 0x8000;  // characters

// Received Windows-1251 bytes as UTF-8 text: zero bytes dropped, every LF CR
// turned into CR LF until none is left.
std::string ConsoleTextOf(const uint8_t* bytes, size_t n);

// Text as the edit keeps it: CR LF, a lone CR and a lone LF each one line
// break ('\n').
std::string EditFormOf(std::string_view text);
// The edit keeps a line break as one character; its Windows form has CR LF.
std::string WindowsFormOf(std::string_view editText);
// Characters of UTF-8 text as an edit counts them (UTF-16 units; CR and LF
// one each).
int CharacterCount(std::string_view text);
// Bytes of the shortest start of UTF-8 text that holds at least count characters.
size_t BytesOfCharacters(std::string_view text, int count);

// The console's text with its line ends as received, beside the edit that
// shows it with line breaks of its own. Each change gives what the edit does
// with it; a text the user changed in the edit takes over in Windows form.
class ConsoleText {
 public:
  struct EditChange {
    int cutCharacters = 0;       // the edit's first characters to cut
    std::string cutReplacement;  // what takes their place
    std::string appended;        // what goes at the end
  };
  // The edit showed editText before; text is received. Cuts the oldest text
  // so that the whole keeps within limit characters.
  EditChange Append(const std::string& editText, const std::string& text, int limit);
  // The text to save while the edit shows editText.
  std::string Saved(const std::string& editText) const;

 private:
  void Follow(const std::string& editText);
  std::string held_;
};

}  // namespace qv
