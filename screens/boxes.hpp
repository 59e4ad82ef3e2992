#pragma once
// What the boxes over a screen share: the yes/no box that puts the room to
// rest, places its two buttons under itself and closes with both.
#include "core/game_object.hpp"

namespace keno {

// The objects of one yes/no box.
struct ConfirmIds {
    rt::ObjectId box, yes, no;
};

// Removes the box and both its buttons and makes the room active again.
void close_confirm(rt::World& e, const ConfirmIds& ids);

class ConfirmBox : public GameObject {
public:
    // Puts the rest of the room to rest and places YES left and NO right,
    // `buttons_below` under the box's centre.
    void create() override;

protected:
    ConfirmBox(ConfirmIds ids, double buttons_below) : ids_(ids), buttons_below_(buttons_below) {}
    void close() { close_confirm(world(), ids_); }

private:
    ConfirmIds ids_;
    double buttons_below_;
};

// A button of a yes/no box: its art with its word over it.
class ConfirmButton : public GameObject {
public:
    void draw() override;

protected:
    explicit ConfirmButton(const char* word) : word_(word) { pressable = true; }

private:
    const char* word_;
};

}  // namespace keno
