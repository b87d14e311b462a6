#pragma once

#include "platform/Types.h"

#include <QString>

class CCheckButton;
class CImageButton;
class CStaticText;

// Builders of the controls the secondary dialogs share. Rectangles are already scaled; images load
// from the skin folder by name; text margins are 0.

/// An image button with normal and hover images and a centred caption (empty: none).
CImageButton* MakeImageButton(HWND owner, int id, CRect rect, const QString& caption, const QString& normalImage,
                              const QString& hoverImage);
/// The close button at the frame's corner: "exit_nr.png" and "exit_ov.png".
CImageButton* MakeCloseButton(HWND owner, CRect rect);
/// A "button2" button with language text `text` centred.
CImageButton* MakeTextButton(HWND owner, int id, CRect rect, int text);
/// A label in `face` at `fontHeight` pixels.
CStaticText* MakeLabel(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& text,
                       int fontHeight, const QString& face);
/// A label in the user-interface face.
CStaticText* MakeUiLabel(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& text,
                         int fontHeight);
/// A check box with "check_nr.png", "check_ov.png" and "check_dn.png" and no text.
CCheckButton* MakeCheckBox(HWND owner, int id, CRect rect);
/// The user-interface face.
QString DialogUiFace();
/// Language text n.
QString DialogText(int n);
