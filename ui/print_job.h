#pragma once
// A finished PDF handed to the print system as one job, and a refusal told:
// Qt's own printing hands its job over and never looks at the answer, so a
// queue that takes no jobs, a printer that is gone or a job the server turns
// down would print nothing without a word.
#include <string>
#include <utility>
#include <vector>

class QPrinter;

// A job option as the print system names it ("copies", "2").
using PrintOption = std::pair<std::string, std::string>;

// The options Qt would send for `printer` as the print dialog left it: the
// paper, copies, collation, two-sided printing, and the dialog's own job
// options (page set, pages per sheet, banners, priority, ...).
std::vector<PrintOption> PrintOptionsOf(QPrinter& printer);

// Sends `pdf` to the print queue `printer` ("queue" or "queue/instance") as
// one job named `title`. Raises std::runtime_error with the print system's
// reason when it refuses the job or any part of it; a job begun is then
// cancelled, so nothing half-sent prints.
void SendPdfToPrinter(const std::string& printer, const std::string& title, const std::string& pdf,
                      const std::vector<PrintOption>& options);
