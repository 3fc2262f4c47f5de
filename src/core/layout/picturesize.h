#pragma once

namespace rgfa {

//! The side of a picture, in pixels, until someone chooses another (window and rgfa-cli alike).
inline constexpr int DefaultPictureSide = 284;
//! The smallest side a picture may have.
inline constexpr int MinPictureSide = 5;
//! The largest side a picture may have.
inline constexpr int MaxPictureSide = 2000;
//! The largest scale a picture is exported at: each picture pixel that many pixels each way.
inline constexpr int MaxPictureScale = 4;

} // namespace rgfa
