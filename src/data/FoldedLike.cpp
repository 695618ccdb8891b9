#include "FoldedLike.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace data {

namespace {

// The two wildcards of a compiled pattern; no character folds to either.
constexpr char32_t AnyRun = 0xFFFFFFFF;   // %
constexpr char32_t AnyOne = 0xFFFFFFFE;   // _

// A byte that begins no character of UTF-8 (a file edited by hand may hold one) counts as a
// character of its own, outside Unicode, so that it matches "_" and nothing a user can type.
constexpr char32_t StrayByte = 0x110000;

// The character that begins at `at` (before `end`); `at` moves past it.
inline char32_t decode(const unsigned char *&at, const unsigned char *end)
{
    const unsigned lead = *at++;
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        more = 2;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        more = 3;
        code = lead & 0x07;
    } else {
        return StrayByte + lead;
    }
    if (end - at < more)
        return StrayByte + lead;
    for (int i = 0; i < more; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return StrayByte + lead;
        code = (code << 6) | (at[i] & 0x3F);
    }
    at += more;
    return code;
}

// ASCII in lower case.
constexpr std::array<unsigned char, 0x80> AsciiFolded = [] {
    std::array<unsigned char, 0x80> lower{};
    for (unsigned char c = 0; c < 0x80; ++c)
        lower[c] = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    return lower;
}();

// The half-width (or narrow) form of each character of the block of full-width and half-width
// forms, U+FF00 to U+FFEF, as Unicode decomposes it; the character itself where it has none.
constexpr char32_t WidthFormsFirst = 0xFF00;
constexpr char32_t WidthFormsLast = 0xFFEF;
using WidthForms = std::array<char32_t, WidthFormsLast - WidthFormsFirst + 1>;

WidthForms widthForms()
{
    WidthForms forms{};
    for (char32_t c = WidthFormsFirst; c <= WidthFormsLast; ++c) {
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        const QList<uint> plain = QChar::decomposition(c).toUcs4();
        forms[c - WidthFormsFirst] = (tag == QChar::Wide || tag == QChar::Narrow) && plain.size() == 1 ? plain.first() : c;
    }
    return forms;
}

// Filled when the program starts, not inside the engine's call of the function.
const WidthForms Forms = widthForms();

char32_t foldedBeyondAscii(char32_t c)
{
    if (c == 0x3000)   // the ideographic space, the full-width form of the blank
        return U' ';
    if (c >= WidthFormsFirst && c <= WidthFormsLast)
        c = Forms[c - WidthFormsFirst];
    if (c < 0x80)
        return AsciiFolded[c];
    return c < StrayByte ? QChar::toCaseFolded(c) : c;
}

// The character that a character counts as in the search: its half-width form, in lower case.
inline char32_t folded(char32_t c)
{
    if (c < 0x80)
        return AsciiFolded[c];
    // From the CJK signs on to the end of the unified ideographs (kana, bopomofo, the ideographs
    // of extension A and the common ones), no character has a case or another width.
    if (c > 0x3000 && c < 0xA000)
        return c;
    return foldedBeyondAscii(c);
}

// A pattern folded once for the rows of a statement: its characters folded, its wildcards marked,
// a run of "%" kept as one.
using Pattern = std::vector<char32_t>;

Pattern compiled(const unsigned char *at, const unsigned char *end)
{
    Pattern pattern;
    pattern.reserve(size_t(end - at) + 1);
    while (at < end) {
        const char32_t c = folded(decode(at, end));
        if (c == U'%') {
            if (pattern.empty() || pattern.back() != AnyRun)
                pattern.push_back(AnyRun);
        } else {
            pattern.push_back(c == U'_' ? AnyOne : c);
        }
    }
    return pattern;
}

// Whether the text between `at` and `end` matches the pattern. A mismatch goes back to the last
// "%" met, which then takes one character more: the pattern's parts are matched in turn, each at
// its first place after the one before.
bool matches(const Pattern &pattern, const unsigned char *at, const unsigned char *end)
{
    constexpr size_t NoRun = size_t(-1);
    const size_t length = pattern.size();
    size_t p = 0;
    size_t afterRun = NoRun;                  // the part of the pattern after the last "%" met
    const unsigned char *runEnd = nullptr;    // where the text that part is tried at begins
    while (at < end) {
        if (p < length && pattern[p] == AnyRun) {
            afterRun = ++p;
            if (afterRun == length)   // a "%" that ends the pattern takes the rest of the text
                return true;
            runEnd = at;
            continue;
        }
        const unsigned char *next = at;
        const char32_t c = *at < 0x80 ? AsciiFolded[*next++] : folded(decode(next, end));
        if (p < length && (pattern[p] == c || pattern[p] == AnyOne)) {
            ++p;
            at = next;
            continue;
        }
        if (afterRun == NoRun)
            return false;
        if (p != afterRun)
            decode(runEnd, end);
        else
            runEnd = next;
        at = runEnd;
        p = afterRun;
    }
    while (p < length && pattern[p] == AnyRun)
        ++p;
    return p == length;
}

void deletePattern(void *pattern)
{
    delete static_cast<Pattern *>(pattern);
}

void foldedLike(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto *text = sqlite3_value_text(values[0]);
    if (!text)
        return;   // NULL, as LIKE answers for a missing value
    const int textBytes = sqlite3_value_bytes(values[0]);
    // The pattern is the same for every row of a statement: it is folded at the first row and
    // kept for the rows after it, as long as the engine keeps it.
    const auto *pattern = static_cast<const Pattern *>(sqlite3_get_auxdata(context, 1));
    std::unique_ptr<Pattern> fresh;
    if (!pattern) {
        const auto *typed = sqlite3_value_text(values[1]);
        if (!typed)
            return;
        try {
            fresh = std::make_unique<Pattern>(compiled(typed, typed + sqlite3_value_bytes(values[1])));
        } catch (const std::bad_alloc &) {
            sqlite3_result_error_nomem(context);
            return;
        }
        pattern = fresh.get();
    }
    const bool found = matches(*pattern, text, text + textBytes);
    // From here on the engine owns the pattern, and may delete it at once.
    if (fresh)
        sqlite3_set_auxdata(context, 1, fresh.release(), deletePattern);
    sqlite3_result_int(context, found ? 1 : 0);
}

} // namespace

int addFoldedLike(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, FoldedLikeName, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, foldedLike, nullptr, nullptr, nullptr);
}

} // namespace data
