#pragma once

//! The name of rgfa-cli's own platform: drawing into images only, with the fonts the program
//! adds from their files and one screen of 96 dots per inch, as Qt's offscreen platform has.
//! Compiled into the program, it spares each run the search of Qt's platform plugins and the
//! loading of one.
inline constexpr const char *PicturePlatformName = "rgfa-pictures";
