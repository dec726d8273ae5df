// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a print may still come out, decided once between the window and
// the print thread. The window gives the print up when it stops waiting for
// the print system; the thread commits it just before the one step that the
// print system cannot be made to take back. Whichever comes first wins, so
// the window tells the user only what will hold: that nothing prints, or
// that the print system already has the page.

#include <atomic>

namespace zefra::ui {

class PrintCommitment {
public:
    // True when the print is given up, now or before; false when it was
    // committed first.
    bool giveUp() { return settle(State::GivenUp); }

    // True when the print is committed, now or before; false when it was
    // given up first.
    bool commit() { return settle(State::Committed); }

    bool givenUp() const { return state_ == State::GivenUp; }

private:
    enum class State { Open, GivenUp, Committed };

    bool settle(State wanted) {
        State open = State::Open;
        return state_.compare_exchange_strong(open, wanted) || open == wanted;
    }

    std::atomic<State> state_{State::Open};
};

} // namespace zefra::ui
