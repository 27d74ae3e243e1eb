// Special sounds: the short effects of table 5055 ("specialsound.txt") played by id.
#pragma once

// Plays row id of the special-sound table (folder and file joined by "/") through the sound
// engine and returns the effect's handle. 0 and nothing played for id 1 (the silent button
// click), for a missing table or row, or while the loading screen (form 54) is shown.
int PlaySpecialSound(int id, bool loop);

// Stops the effect with that handle; a handle of 0 or less is ignored.
void StopSound(int handle);
