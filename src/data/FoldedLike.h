#pragma once

struct sqlite3;

namespace data {

// The match of the catalogue search, as the staff type: folded_like(text, pattern) is 1 where
// `text` matches the LIKE pattern `pattern` and 0 where it does not (NULL where either is NULL).
// "%" stands for any run of characters and "_" for any one character (a whole character,
// whatever its length in bytes); there is no escape. Every other character matches the
// characters that fold to the same one: the full-width and half-width forms of a letter, digit
// or sign (ＪＡＶＡ and JAVA, １ and 1, ＋ and +, the ideographic space and the blank) and the
// upper and lower case of any script (Ä and ä, Ω and ω, not only A and a). A full-width ％ or
// ＿ is therefore the wildcard its half-width form is. Chinese characters match themselves alone.
//
// SQLite's own LIKE folds ASCII letters only, and the engine's like() stays as it is for every
// other query: only the statements that name folded_like match this way.
inline constexpr char FoldedLikeName[] = "folded_like";

// Makes folded_like known to an engine connection; answers the engine's result code.
int addFoldedLike(sqlite3 *db);

} // namespace data
