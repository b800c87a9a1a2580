#pragma once

// What the errno in a Failure means. Each system has its own codes for these.
namespace sys {

/// The network drive under the file has gone.
bool MeansLostConnection(int os_code);
/// The disk, or the user's share of it, is full.
bool MeansDiskFull(int os_code);

} // namespace sys
