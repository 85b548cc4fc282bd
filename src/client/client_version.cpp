namespace vkt_client {
// Anchors the client library until its first calls land.
int apiLevel() { return 1; }
}  // namespace vkt_client
