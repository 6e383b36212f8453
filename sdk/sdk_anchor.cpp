// Keeps the services library non-empty while its backends are added one by one.
namespace sdk {
int LibraryAnchor() {
  return 0;
}
}  // namespace sdk
