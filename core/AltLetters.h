#pragma once

class QKeyEvent;
class QWidget;

namespace zor {

// Alt with a key that has a character: an access key, a hot key or nothing,
// never text. AltGr is not Alt: it comes without Alt, or as Ctrl+Alt where
// the platform gives it so, and types its character.
bool IsAltLetter(const QKeyEvent& key);

// Such keys type nothing into the field. An access key still acts: it has
// reached its control before the field is given a key.
void KeepAltLettersOut(QWidget& field);

} // namespace zor
