#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/gear_calculation.h"
#include "calc/pitch_scaling.h"
#include "calc/result_table.h"
#include "files/text_file.h"

// What the blocks of one calculation show: the texts of the window's fields
// after the calculation, and the selections and flags that pick the lines.
struct ReportHeader {
  bool gearPair;  // gear pair mode on
  bool metric;    // Metric flag
};

// A helical gear's own figures, after its lengths: what the machinist sets
// the mill to.
struct HelicalTexts {
  std::string hand;            // "Right" or "Left"; a pair's second gear has the other
  std::string formativeTeeth;  // the spur count the tool is made for
  std::string lead;            // one turn of the helix along the axis
  std::string tableAngle;      // degrees the table is swung: the helix angle
  std::string tableSwing;      // which way, as a machinist facing the column sets it
};

// The result lines that both gears' blocks carry, in report order.
struct GearResultTexts {
  std::string teeth;
  GearTexts lengths;  // the lines of kListedLengths
  std::string tool;   // the line naming the tool when it is not the classic one; empty for the classic tool
  std::optional<HelicalTexts> helical;  // none for a spur gear
};

struct FirstGearReport {
  std::optional<InputMode> inputMode;            // none: no line names it
  std::optional<GivenDimension> givenDimension;  // in Other mode; none: the line ends after "with"
  bool isModule;
  bool flyCut;
  bool gearPairOff;  // the pair's "OFF" checked: the block closes the calculation
  std::string angle, pitch, rackPitch;
  std::string helixAngle;   // a helical gear's helix angle; empty (no lines) for spur gears
  std::string angleRaised;  // the raise of the angle in one line; empty without one
  // With the angle kept: the gear's shift as its field shows it, and the
  // warnings of the shifts; empty (no lines) with the angle raised.
  std::string shift;
  std::vector<std::string> shiftWarnings;
  GearResultTexts results;
  std::string noTool;   // why the gear's tool cannot be made; empty when it can
  std::string pointed;  // why the gear's teeth are pointed; empty when they are not
};

struct SecondGearReport {
  bool flyCut;
  std::string centres;
  // With the angle kept: the second gear's shift and the pair's working
  // pressure angle; empty (no lines) with the angle raised.
  std::string shift, workingAngle;
  GearResultTexts results;
  std::string noTool;   // why the gear's tool cannot be made; empty when it can
  std::string pointed;  // why the gear's teeth are pointed; empty when they are not
};

// The calculation report: a text file the blocks of each calculation are
// appended to while it is open. The Write operations do nothing while no
// report is open; each gear block is flushed, so other programs reading the
// file see every finished block. File failures throw FileError; after a
// failed write or flush the file is cut back to the end of the last whole
// block that had reached the disk, so it holds only whole CR LF lines and
// the next block starts on a line of its own.
class CalcReport {
 public:
  // Creates the file, or empties an existing one, under an exclusive lock.
  // An empty path names no file: PathNotFound.
  void Open(const std::string& path);
  // Writes out the buffer and closes; on a failed flush it stays open, cut
  // back to its whole blocks.
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }

  void WriteHeader(const ReportHeader& header);
  void WriteFirstGear(const FirstGearReport& gear);
  void WriteSecondGear(const SecondGearReport& gear);

 private:
  // Runs the writes of one block; marks its end, or cuts the file back.
  template <typename Body>
  void WriteBlock(Body&& body);
  void EndBlock();
  void CutBackToWholeBlocks();
  void WriteValue(const char* caption, const std::string& text);
  void WriteResults(const GearResultTexts& results, bool flyCut, const std::string& noTool, const std::string& pointed);

  TextFile file_;
  std::uint64_t wholeEnd_ = 0;              // last block end known to be on disk
  std::vector<std::uint64_t> pendingEnds_;  // block ends still in the buffer
};
