#pragma once

#include <functional>
#include <memory>

namespace gui {

/// While it lives, keys follow the program's modal windows rather than the window system's focus.
///
/// The focus moves some time after a dialog has opened or closed. Keys typed in between are addressed to a
/// window that is blocked or gone, and Qt drops them; this gives them, in order, to the modal window on top,
/// or to the owner of a dialog that has just closed where that owner is not blocked. Keys typed after a
/// button's Alt key wait for its click. There can be only one.
class KeyRouter {
public:
    /// Keys also wait, in order, for as long as `is_busy` holds.
    explicit KeyRouter(std::function<bool()> is_busy = [] { return false; });
    ~KeyRouter();

    /// Delivers the key that is being delivered once more, after the windows have settled and before the
    /// keys typed after it: for a window that a key closes, and whose key is meant for what lies under it.
    /// Does nothing for a key that no router is delivering.
    static void DeliverAgain();

private:
    class Handler;
    std::unique_ptr<Handler> handler_;
};

} // namespace gui
