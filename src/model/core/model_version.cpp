// The version text the model reports in its files and reports.
namespace vkt_model {
const char* versionText() { return "0.5.6.9a"; }
}  // namespace vkt_model
