#pragma once
// The full-screen advertisement the game flow shows at two moments: after
// save-and-exit from the configuration window and after the last page of the
// opening story, each right after its scene change was requested. The ad stays up
// across that change until the player closes it.
struct Interstitial {
    // Shows the scene's interstitial placement; a scene without one logs its
    // "is nothing" line, and with the ads off nothing shows.
    static void Show();
};
