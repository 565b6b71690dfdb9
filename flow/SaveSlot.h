#pragma once
// What a save slot holds besides its bookkeeping keys: the block world as it was at
// the slot's last save, in the slot's own world file (the world file format,
// "<data dir>/slot<n>/world.dat"). A slot with a world file is played in that
// world; one without gets a newly generated world.
//
// A world file that does not load is never written over: it is moved aside as
// "world.dat.broken-<date>" before the slot plays on in a new world.
//
// Slot -1 is "no slot": the play scene was entered without choosing one, so
// nothing is loaded for it or saved under it.
#include <optional>
#include <string>

struct SaveSlot {
    static constexpr int kNoSlot = -1;

    // Asks only: makes no folder and no file.
    static bool HasWorld(int slot);
    // Replaces the scene's world with the slot's. False when the slot has no world
    // or its file does not load (logged); the world then stays as generated.
    static bool LoadWorld(int slot);
    // Renames the slot's world file to "world.dat.broken-<date>" (never over an
    // earlier one) and returns the new path; nothing (logged) when it cannot.
    static std::optional<std::string> KeepAside(int slot);
    // Writes the scene's world to the slot's file, then counts one more save of the
    // slot (G_GameData's slot save), so a slot reads as saved exactly when its world
    // was written. False (logged) for no slot, no world or a failed write; `why`
    // then gets the reason in words a player understands. The save mark (SaveMark)
    // is told when a slot's save starts and how it ended.
    static bool Save(int slot, std::string* why = nullptr);
    // What a failed write's errno means to a player.
    static std::string PlainReason(int errorNumber);

private:
    // Save without telling the save mark.
    static bool Write(int slot, std::string* why);
};
