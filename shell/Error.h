#pragma once
// The scene "Error", shown after a failed load when the user declines to retry.

namespace Error {

void registrar();  // registers the scene with the scene manager

}  // namespace Error
