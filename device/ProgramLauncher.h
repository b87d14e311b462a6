#pragma once

#include <string>

/// Starts the program bound to a launch button. The device events call it on the UI thread.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    /// Starts `path` as a program of its own; true when it was started.
    virtual bool Launch(const std::u16string& path) = 0;
};

/// Starts the program directly, never through a shell: `path` is the whole program name, with no
/// arguments and no splitting at spaces or any other character. A name without a '/' is looked
/// up in PATH. The program runs detached in a session of its own; nothing is left to reap.
class SpawnLauncher : public ProgramLauncher
{
public:
    bool Launch(const std::u16string& path) override;
};
