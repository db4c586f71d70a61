/*
 * Turns a QPrinter's settings into CUPS job options and sends a finished PDF to a CUPS queue as
 * one job, checking the status of every step. PrintOptionsOf gathers the paper, copies, collation,
 * sides, orientation and the dialog's own option pairs. SendPdfToPrinter puts the queue's saved
 * options first and these after them, creates the job, writes the PDF and finishes the job. Any
 * failing step throws std::runtime_error through Refused. PendingJob cancels the created job when
 * its scope ends, unless Sent was called after a successful finish.
 */
#include "ui/print_job.h"

#include <cups/cups.h>

#include <QPrintEngine>
#include <QPrinter>
#include <stdexcept>

namespace {

// Where Qt keeps the print dialog's job options on the printer's engine (its
// CUPS options, as name/value pairs in one list).
constexpr auto kDialogJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Maps Qt's duplex setting to the CUPS sides value; DuplexAuto becomes long-edge for portrait and
// short-edge for landscape pages.
const char* Sides(const QPrinter& printer) {
  switch (printer.duplex()) {
    case QPrinter::DuplexNone:
      return "one-sided";
    case QPrinter::DuplexAuto:
      return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                         : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
      return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
      return "two-sided-short-edge";
  }
  // Reached only for a duplex value that the switch does not list.
  return "one-sided";
}

// A job that was begun on the server: cancelled unless it was sent whole.
class PendingJob {
 public:
  PendingJob(std::string queue, int id) : queue_(std::move(queue)), id_(id) {}
  // An id of 0 means there is no job to cancel: Sent sets it after success, and a job is only
  // wrapped once its id is non-zero.
  ~PendingJob() {
    if (id_ != 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), id_, 0);
  }
  PendingJob(const PendingJob&) = delete;
  PendingJob& operator=(const PendingJob&) = delete;
  void Sent() { id_ = 0; }

 private:
  std::string queue_;
  int id_;
};

// The print system's reason for the last request that failed.
std::string LastReason() {
  const char* reason = cupsLastErrorString();
  return reason != nullptr && *reason != '\0' ? reason : "no reason given";
}

[[noreturn]] void Refused(const std::string& queue, const char* step, const std::string& reason) {
  throw std::runtime_error("The print system refused the sheet for the printer " + queue + " (" + step +
                           "): " + reason);
}

}  // namespace

std::vector<PrintOption> PrintOptionsOf(QPrinter& printer) {
  std::vector<PrintOption> options;
  options.emplace_back("media", printer.pageLayout().pageSize().key().toStdString());
  const int copies = printer.copyCount();
  // One copy sends no copies option, and collation is only sent together with a copy count.
  if (copies > 1) {
    options.emplace_back("copies", std::to_string(copies));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  options.emplace_back("sides", Sides(printer));
  if (printer.pageLayout().orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "");
  if (QPrintEngine* engine = printer.printEngine()) {
    const QStringList dialog = engine->property(kDialogJobOptions).toStringList();
    // The list alternates names and values; with five entries, the pairs 0-1 and 2-3 are sent and
    // the unpaired last name is dropped.
    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2)
      options.emplace_back(dialog[i].toStdString(), dialog[i + 1].toStdString());
  }
  return options;
}

void SendPdfToPrinter(const std::string& printer, const std::string& title, const std::string& pdf,
                      const std::vector<PrintOption>& options) {
  // The queue's saved options (its instance's, when one is named) come
  // first, as lp sends them, the dialog's after them, so the dialog's win.
  const std::size_t slash = printer.find('/');
  // "office/duplex" gives the queue "office" and the instance "duplex"; with no slash, substr
  // takes the whole name and the instance stays empty.
  const std::string queue = printer.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : printer.substr(slash + 1);
  cups_option_t* sent = nullptr;
  int count = 0;
  if (cups_dest_t* dest =
          cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str())) {
    for (int i = 0; i < dest->num_options; ++i)
      count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &sent);
    cupsFreeDests(1, dest);
  }
  for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &sent);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, sent);
  // Freed before the id is checked, so a refusal that throws does not leak the option array.
  cupsFreeOptions(count, sent);
  if (id == 0) Refused(queue, "creating the job", LastReason());
  PendingJob job(queue, id);
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    Refused(queue, "starting the sheet", LastReason());
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    // The reason is taken before cupsFinishDocument, whose own request would replace the last
    // error.
    const std::string reason = LastReason();
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    Refused(queue, "sending its pages", reason);
  }
  // Statuses above the OK range are errors, so only a successful status, including a conflicting
  // one, counts as finished.
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_CONFLICTING)
    Refused(queue, "finishing the job", LastReason());
  // From here on, the destructor no longer cancels the job.
  job.Sent();
}
