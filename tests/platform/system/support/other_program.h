#pragma once

#include <QString>
#include <memory>

/// While it lives, another program holds the file as a backup program may, sharing nothing, so that the
/// program's own opens, removals and renames of it fail as InUse by another program (on Windows after
/// the file layer's wait). Linux has no such hold, so there a stand-in for the disk refuses them so.
class OtherProgramsHold {
public:
    explicit OtherProgramsHold(const QString& path);
    ~OtherProgramsHold();

    /// Lets go of the file.
    void Release();

private:
    struct Hold;
    std::unique_ptr<Hold> hold_;
};
