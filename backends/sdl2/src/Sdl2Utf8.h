#pragma once
// UTF-8 text from SDL, a code point at a time.
namespace GUI {

// The next code point of the NUL-terminated UTF-8 text at `p`, which moves past it; a malformed
// sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(const unsigned char*& p);

}  // namespace GUI
