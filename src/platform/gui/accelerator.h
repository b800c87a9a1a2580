#pragma once

#include <QKeyCombination>
#include <optional>
#include <vector>

class QKeyEvent;

namespace gui {

/// A table of keys that stand for command ids. The window that has one asks it about each key press.
class Accelerator {
public:
    struct Entry {
        QKeyCombination key; ///< without Qt::KeypadModifier it stands for the keypad's key too
        int command = 0;
    };

    Accelerator() = default;
    explicit Accelerator(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    void AddAccelerator(QKeyCombination key, int command) { entries_.push_back({key, command}); }
    /// The command of the first entry that has this key and exactly these modifiers.
    std::optional<int> Command(const QKeyEvent& press) const;

private:
    std::vector<Entry> entries_;
};

} // namespace gui
