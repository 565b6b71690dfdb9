#pragma once
// Gives the ads what our house ads show: the pictures under the keys the ads file
// names them by, and the ad shown when the file holds none. Called at start-up,
// before the run's first ad; calling it again changes nothing.
void RegisterGameHouseAds();
