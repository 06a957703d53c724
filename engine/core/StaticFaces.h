#pragma once
// The engine's static faces (the clock, input, the content root and its types, audio, physics,
// the camera brain, tweens, the shared meshes, the interface's statics) put back in one call.

namespace eng {

/// Clears every static face of the engine as a fresh program has it, the log aside (where lines
/// go is the program's choice). For programs that build one world after another in one process
/// and need each to start from the same state: the tests, and the level checker's plays.
void ResetStaticFaces();

} // namespace eng
