#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Number and text helpers with the original program's 32-bit semantics. Never use std::stoi,
// wcstol or atoi on settings text: long is 64 bits here and std::stoi throws.

/// Decimal as the C runtime's wide atoi: leading white space, an optional sign, digits up to the
/// first non-digit; saturates at INT32_MIN / INT32_MAX. No digits gives 0.
int32_t ParseDecimal(std::u16string_view text);

/// Hexadecimal as wide strtol with base 16: leading white space, an optional sign, an optional
/// "0x"/"0X", hex digits up to the first other unit; saturates at the 32-bit limits. No digits
/// gives 0. Callers truncate the result to their field's width.
int32_t ParseHex(std::u16string_view text);

/// `count` units of `text` from `first`, clamped to the text: never reads past its end.
std::u16string Mid(std::u16string_view text, size_t first, size_t count = std::u16string::npos);

/// The longest text one field of a settings file holds (a name, a path, a key): what an edit box
/// takes. Writers cut longer texts there, so every file they write stays within what its reader
/// accepts.
inline constexpr size_t kMaxFieldUnits = 32767;
/// `text` cut to kMaxFieldUnits units, never inside a surrogate pair.
std::u16string_view CutToField(std::u16string_view text);

/// Position of the first '=' in `text`, or npos.
size_t FindEquals(std::u16string_view text);

/// Upper-case hexadecimal of `value` with at least `width` digits ("%0*X").
std::u16string ToHex(uint32_t value, int width);
/// Decimal text of a signed ("%d") or unsigned ("%u") value.
std::u16string ToDecimal(int64_t value);

/// UTF-8 and UTF-16 conversions for paths and logs; invalid input becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
/// A settings text as a file-system path (UTF-8 bytes, as Linux names files).
std::filesystem::path ToPath(std::u16string_view text);
/// ASCII literal to UTF-16, for building keys.
std::u16string FromAscii(std::string_view text);
