#pragma once
// The byte encodings a settings file may have. A file is UTF-8 unless it starts with a BOM;
// a rewritten file keeps the encoding (and the BOM) it had.
#include <string>
#include <string_view>

namespace IniProc {

enum class FileEncoding { Utf8, Utf8WithBom, Utf16LeWithBom };

// The encoding announced by the file's first bytes.
FileEncoding DetectEncoding(std::string_view fileBytes);
// The BOM that starts a file of this encoding ("" for plain UTF-8).
std::string_view ByteOrderMark(FileEncoding encoding);

// Bytes of one line to text. Invalid UTF-8 and a stray odd byte of UTF-16 become U+FFFD.
std::u16string DecodeText(std::string_view bytes, FileEncoding encoding);
// Text to bytes: how many bytes `text` takes, and those bytes written at `out` (which has room
// for them); returns the end of what was written. The caller passes well-formed UTF-16 (in
// UTF-8, unpaired surrogates become U+FFFD).
std::size_t EncodedLength(std::u16string_view text, FileEncoding encoding);
char* EncodeTextTo(char* out, std::u16string_view text, FileEncoding encoding);

}  // namespace IniProc
