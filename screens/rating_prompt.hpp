#pragma once
// The rating prompt: a modal box whose YES opens the store listing of the
// running platform and whose NO only closes it.
#include "screens/boxes.hpp"

namespace keno {

inline constexpr ConfirmIds kRatingPrompt{obj::MessageBox2, obj::YesButton, obj::NoButton};

class MessageBox2 final : public ConfirmBox {
public:
    MessageBox2() : ConfirmBox(kRatingPrompt, 125) {}
    void draw() override;
};

class YesButton final : public ConfirmButton {
public:
    YesButton() : ConfirmButton("YES") {}
    void press() override;
};

class NoButton final : public ConfirmButton {
public:
    NoButton() : ConfirmButton("NO") {}
    void press() override;
};

}  // namespace keno
