#pragma once

/// How a save of settings files ended, from best to worst.
enum class SaveStatus
{
    Written,
    Kept,   // a file left as it is on purpose (it could not be read in this run, or there is no
            // data folder); the others written
    Failed, // a file that should have been written was not; its old content stays
};

struct SaveResult
{
    SaveStatus status = SaveStatus::Written;
    explicit operator bool() const { return status == SaveStatus::Written; }
};
