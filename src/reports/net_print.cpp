/*
 * Turns what was printed through the network's capture into a job by ending the capture and
 * starting the next one, then builds a length-prefixed request that carries the user's copies,
 * form and banner choice to the print services. Off the network it does nothing.
 */
#include "reports/net_print.h"

#include <algorithm>

#include "frame/text.h"

namespace checkbook {
namespace {

constexpr char SetSpoolFlags = 2;
constexpr int PrintFlags = 0x68;
constexpr int BannerFlag = 0x80;
constexpr char TabSize = 8;
constexpr std::size_t BannerLength = 14;
constexpr std::size_t ReplyLength = 16;

char ByteOf(std::string_view digits) {
  // The field goes out as one byte, so a larger number is held at the limit: "300" is sent as 255.
  return static_cast<char>(std::clamp<std::int64_t>(WholeNumber(digits), 0, 255));
}

// Requests and replies begin with the length of the rest, low byte first.
std::string Packet(const std::string& body) {
  // The high byte is fixed at zero, so a body must stay under 256 bytes; the flags request has 21.
  return Join(static_cast<char>(body.size()), '\0', body);
}

std::string SpoolFlagsRequest(const PrintOptions& options) {
  const bool with_banner = options.PrintBanner() == "Y";
  const auto flags = static_cast<char>(with_banner ? PrintFlags | BannerFlag : PrintFlags);
  std::string banner = with_banner ? "VELKO" : "";
  banner.resize(BannerLength, '\0');
  return Packet(Join(SetSpoolFlags, flags, TabSize, ByteOf(options.PrintDest()),
                     ByteOf(options.PrintCopies()), ByteOf(options.PrintForm()), '\0', banner));
}

}  // namespace

void ReleaseNetPrintJob(ProgramRun& run, const PrintOptions& options) {
  if (!run.NetworkFlag) return;
  Network& network = run.runtime.network;
  network.ControlPrintCapture(CaptureEnd);
  network.ControlPrintCapture(CaptureStart);
  // "S" or a blank names no network printer, so the flags stay as they are, though the capture has
  // already been restarted.
  if (!IsDigits(options.PrintDest())) return;

  std::string reply = Packet(std::string(ReplyLength, '\0'));
  network.CallPrintServices(SpoolFlagsRequest(options), reply);
}

}  // namespace checkbook
