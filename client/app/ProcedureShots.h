// Screenshots of each procedure a run passes: some frames after a procedure becomes active (its
// screen has been shown and drawn by then; a picture of its first frames stands in when it ends
// sooner), one PNG named by order and procedure, e.g.
// "01-assets.png", "02-login.png". Used by headless runs to show what a player would have seen.
#pragma once

#include <string>
#include <vector>

class CGameProcedure;

class ProcedureShots {
public:
    // Frames a procedure runs before its picture is taken.
    static const int kSettleFrames = 40;
    // Frame of the early picture, kept when the procedure ends before it settles.
    static const int kEarlyFrame = 3;

    explicit ProcedureShots(std::string folder, int settleFrames = kSettleFrames);

    // Call once before every frame: notes a change of procedure and, when the active one has run
    // long enough, asks the director to save the next frame.
    void OnFrame();

    // Short name of a procedure ("assets", "login", "charsel" ...); "procedure" for an unknown one.
    static const char* Name(const CGameProcedure* proc);

    // Files asked for so far, in order.
    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::string m_folder;
    int m_settleFrames;
    const CGameProcedure* m_current = nullptr;
    int m_frames = 0;
    bool m_taken = false;
    bool m_named = false;
    std::vector<std::string> m_files;
};
