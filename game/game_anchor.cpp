// Keeps the game library non-empty while its subsystems are added one by one.
namespace game {
int LibraryAnchor() { return 0; }
}  // namespace game
