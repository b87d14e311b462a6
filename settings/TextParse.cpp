/*
 * Converts between UTF-16 text and integers, UTF-8 strings and paths, and cuts pieces out of
 * UTF-16 lines. The functions share no state and need no order of calls. Bad input is not
 * reported: the two number parsers stop at the first character that is no digit and clamp to the
 * int32 range, while the UTF-8 conversions put U+FFFD in place of what they cannot convert. A
 * caller that must tell "0" from text without digits has to check the text itself.
 */
#include "settings/TextParse.h"

#include <climits>

namespace {

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Shared by both parsers: skips space and sign, then accumulates digits of `base` with saturation.
int32_t ParseInteger(std::u16string_view text, int base)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The prefix is skipped only when a hex digit follows it: "0x1F" gives 31, while "0x" or "0xg"
    // parses the lone 0 and stops at the x.
    if (base == 16 && i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        i + 2 < text.size() && HexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    int64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int d = base == 16 ? HexDigit(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
        if (d < 0) {
            break;
        }
        if (!overflow) {
            value = value * base + d;
            // One past INT_MAX is let through because it is the magnitude of INT_MIN:
            // "-2147483648" comes out exact, and without the sign the check after the loop clamps
            // it to 2147483647. Beyond that, value stops growing, so no number of digits can
            // overflow the int64_t.
            if (value > static_cast<int64_t>(INT_MAX) + 1) {
                overflow = true;
            }
        }
    }
    if (negative) {
        value = -value;
    }
    if (overflow || value > INT_MAX) {
        return negative ? INT_MIN : INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int32_t>(value);
}

} // namespace

int32_t ParseDecimal(std::u16string_view text)
{
    return ParseInteger(text, 10);
}

// The result is signed and saturates, it does not wrap: "FFFFFFFF" gives 2147483647, not -1.
int32_t ParseHex(std::u16string_view text)
{
    return ParseInteger(text, 16);
}

std::u16string Mid(std::u16string_view text, size_t first, size_t count)
{
    // substr throws when first lies past the end; a count that runs past the end is simply
    // clipped.
    if (first >= text.size()) {
        return {};
    }
    return std::u16string(text.substr(first, count));
}

// The result is a view into the caller's text, so it must not outlive that text.
std::u16string_view CutToField(std::u16string_view text)
{
    if (text.size() <= kMaxFieldUnits) {
        return text;
    }
    size_t n = kMaxFieldUnits;
    if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) {
        --n; // a lead surrogate without its trail
    }
    return text.substr(0, n);
}

size_t FindEquals(std::u16string_view text)
{
    return text.find(u'=');
}

// The width is a minimum: 0x1A with width 4 gives "001A", but a longer value keeps all its digits.
// Zero still yields one digit, as the loop runs before it tests.
std::u16string ToHex(uint32_t value, int width)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string out;
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < width) {
        out.insert(out.begin(), u'0');
    }
    return out;
}

std::u16string ToDecimal(int64_t value)
{
    std::u16string out;
    const bool negative = value < 0;
    // Negating as unsigned keeps INT64_MIN defined, since its magnitude does not fit an int64_t.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        out.insert(out.begin(), u'-');
    }
    return out;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        uint32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            if (i + len > text.size()) {
                len = 1;
            } else {
                // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for
                // lengths 2, 3 and 4.
                c = b & (0x7F >> len);
                for (size_t k = 1; k < len; ++k) {
                    const auto cont = static_cast<unsigned char>(text[i + k]);
                    if ((cont & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        // Only the lead byte is consumed, so the byte that broke the sequence is
                        // decoded afresh: C3 41 gives U+FFFD and then "A".
                        len = 1;
                        break;
                    }
                    c = (c << 6) | (cont & 0x3F);
                }
                // Overlong forms and encoded surrogates are not valid UTF-8.
                static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
                // Here the length stays, so the whole sequence becomes one U+FFFD: C0 80 decodes
                // to 0, below the minimum of 0x80 for two bytes.
                if (len > 1 && (c < kMinimum[len] || (c >= 0xD800 && c <= 0xDFFF))) {
                    c = 0xFFFD;
                }
            }
        }
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
        }
        i += len;
    }
    return out;
}

// Widens byte by byte without decoding, so the text must be pure ASCII; anything else belongs in
// FromUtf8.
std::u16string FromAscii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

std::filesystem::path ToPath(std::u16string_view text)
{
    return std::filesystem::path(ToUtf8(text));
}
