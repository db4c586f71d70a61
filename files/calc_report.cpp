#include "files/calc_report.h"

#include <cstring>

#include "files/file_error.h"

namespace {

constexpr const char* kRule = "----------------------------";
constexpr const char* kDoubleRule = "============================";
constexpr std::size_t kCaptionWidth = 18;
constexpr const char* kShiftCaption = "Profile Shift x";
}  // namespace

void CalcReport::Open(const std::string& path) {
  if (path.empty()) throw FileError(FileErrorCode::PathNotFound);
  file_.Create(path);
  wholeEnd_ = 0;
  pendingEnds_.clear();
}

void CalcReport::Close() {
  try {
    file_.Close();
  } catch (const FileError&) {
    if (file_.IsOpen()) CutBackToWholeBlocks();
    throw;
  }
}

// ---- whole blocks only ----

template <typename Body>
void CalcReport::WriteBlock(Body&& body) {
  if (!IsOpen()) return;
  try {
    body();
  } catch (const FileError&) {
    CutBackToWholeBlocks();
    throw;
  }
  EndBlock();
}

// Block ends the system has taken are whole blocks on disk; the rest wait
// in the buffer, at most a buffer's worth of header blocks.
void CalcReport::EndBlock() {
  pendingEnds_.push_back(file_.Position());
  const std::uint64_t onDisk = file_.WrittenOut();
  std::size_t taken = 0;
  while (taken < pendingEnds_.size() && pendingEnds_[taken] <= onDisk) wholeEnd_ = pendingEnds_[taken++];
  pendingEnds_.erase(pendingEnds_.begin(), pendingEnds_.begin() + static_cast<std::ptrdiff_t>(taken));
}

// A failed write may have left part of a block on disk (a write the system
// took only in part); the buffer is gone, so the blocks in it are lost.
void CalcReport::CutBackToWholeBlocks() {
  const std::uint64_t onDisk = file_.WrittenOut();
  for (std::uint64_t end : pendingEnds_)
    if (end <= onDisk) wholeEnd_ = end;
  pendingEnds_.clear();
  try {
    file_.Truncate(wholeEnd_);
  } catch (const FileError&) {
    // The write's own error is the one to show; a file that cannot even be
    // cut back is left as it is.
  }
}

// A blank, the caption padded to 18 columns, "= ", then the field's text in column 22.
void CalcReport::WriteValue(const char* caption, const std::string& text) {
  std::string line = " ";
  line += caption;
  line.append(kCaptionWidth - std::strlen(caption), ' ');
  line += "= ";
  line += text;
  file_.WriteLine(line);
}

void CalcReport::WriteHeader(const ReportHeader& header) {
  WriteBlock([&] {
    file_.WriteLine(header.gearPair ? "Gear Pair" : "Single Gear");
    file_.WriteLine();
    file_.WriteLine(header.metric ? "Dimensions are in mm." : "Dimensions are in inches.");
    file_.WriteLine();
  });
}

// A tool that cannot be made has no figures, and pointed teeth are pointed;
// the block says so below them.
void CalcReport::WriteResults(const GearResultTexts& results, bool flyCut, const std::string& noTool,
                              const std::string& pointed) {
  WriteValue("Teeth", results.teeth);
  for (const Result result : kListedLengths)
    WriteValue(ResultCaption(result, flyCut).c_str(), results.lengths.Of(result));
  if (const std::optional<HelicalTexts>& helical = results.helical) {
    WriteValue("Helix Hand", helical->hand);
    WriteValue("Formative Teeth", helical->formativeTeeth);
    WriteValue("Lead", helical->lead);
    WriteValue("Table Angle", helical->tableAngle);
    file_.WriteLine(" Table swung " + helical->tableSwing + ".");
  }
  if (!results.tool.empty()) file_.WriteLine(" " + results.tool);
  if (!noTool.empty()) file_.WriteLine(" The tool cannot be made: " + noTool + ".");
  if (!pointed.empty()) file_.WriteLine(" Pointed teeth: " + pointed + ".");
}

void CalcReport::WriteFirstGear(const FirstGearReport& gear) {
  WriteBlock([&] {
    if (gear.inputMode == InputMode::Pitch) {
      file_.WriteLine("        Teeth and Pitch.");
    } else if (gear.inputMode == InputMode::Other) {
      // Without a given dimension the line end of the empty line below ends this one.
      file_.Write("        Teeth with ");
      if (gear.givenDimension) file_.WriteLine(GivenDimensionName(*gear.givenDimension));
    }
    file_.WriteLine();
    WriteValue("Pressure Angle", gear.angle);
    if (!gear.angleRaised.empty()) file_.WriteLine(" " + gear.angleRaised);
    if (!gear.shift.empty()) {
      file_.WriteLine(" The angle is kept: the profile is shifted.");
      WriteValue(kShiftCaption, gear.shift);
      for (const std::string& warning : gear.shiftWarnings) file_.WriteLine(" " + warning);
    }
    WriteValue(gear.isModule ? "Module" : "D.P", gear.pitch);
    WriteValue("Rack Pitch", gear.rackPitch);
    if (!gear.helixAngle.empty()) {
      WriteValue("Helix Angle", gear.helixAngle);
      file_.WriteLine(" Pitch, pressure angle and rack pitch in the normal plane: the cutter's.");
    }
    file_.WriteLine();
    file_.WriteLine(kRule);
    file_.WriteLine();
    WriteResults(gear.results, gear.flyCut, gear.noTool, gear.pointed);
    if (gear.gearPairOff) {
      file_.WriteLine();
      file_.WriteLine(kDoubleRule);
      file_.WriteLine();
    }
    file_.Flush();
  });
}

void CalcReport::WriteSecondGear(const SecondGearReport& gear) {
  WriteBlock([&] {
    file_.WriteLine();
    WriteValue("Gear Centers", gear.centres);
    if (!gear.workingAngle.empty()) WriteValue("Working Angle", gear.workingAngle);
    file_.WriteLine();
    file_.WriteLine(" Second Gear");
    file_.WriteLine();
    if (!gear.shift.empty()) WriteValue(kShiftCaption, gear.shift);
    WriteResults(gear.results, gear.flyCut, gear.noTool, gear.pointed);
    file_.WriteLine();
    file_.WriteLine(kDoubleRule);
    file_.WriteLine();
    file_.Flush();
  });
}
