/*
 * Writes the coin balance as plain digits into the linked text.
 */
#include "ui/UICoinNumber.h"

#include <string>

#include "engine/ui/UIText.h"

void UICoinNumber::UpdateNumber(int coins) {
    if (numberText) numberText->text = std::to_string(coins);
}
