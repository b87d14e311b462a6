#pragma once

#include <QString>

/// Converts a UTF-8 source into the program's text-file form: UTF-16LE with a byte-order mark and
/// a bare line feed after every line. Source lines that are empty or start with '#' are notes and
/// are dropped. A language file (first line "[Setting]") is checked on the way: every line is
/// "n=text" with n in 0..499 written once and a non-empty text; texts are kept exactly, blanks
/// at either end included. False, with the reason in `error`, leaves no output file.
bool ConvertTextFile(const QString& source, const QString& target, QString& error);
