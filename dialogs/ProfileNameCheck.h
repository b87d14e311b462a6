#pragma once

#include <QString>

#include <string>

/// The name typed into a profile name dialog as it will be stored (control characters such as
/// line breaks dropped). Empty when there is nothing to store; then the refusal is shown: the
/// message box with text 147, and the dialog stays open.
std::u16string TakeProfileName(const QString& typed);
