// xingheng-cli save and open: the chart file the save dialog writes after
// the birth fields were confirmed, and what the birth data dialog is
// filled with when a chart file is opened.
#include <iostream>

#include "chart/chart_file.h"
#include "chart/field_value.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/numtext.h"

namespace xh::cli {

namespace {

int RunSave(int argc, char** argv, int first) {
  Args args;
  if (argc <= first || std::string_view(argv[first]).starts_with("--") ||
      std::string_view(argv[first]) == "-h") {
    if (std::optional<int> done = StartCommand(
            argc, argv, first, "save FILE",
            XH_TR_NOOP("xh::cli::Help",
                       "儲存命盤: 以出生資料 (確認並計算後) 寫出命盤檔 FILE, 與儲存檔案視窗相同。"),
            "Writes the chart file FILE of the birth fields as the save dialog does after\n"
            "they were confirmed and computed.",
            {NatalSourceOptions()}, args))
      return *done;
    std::cerr << XhTr("xh::cli::Message",
                      "需要檔名 / FILE is required: xingheng-cli save FILE [options]")
              << '\n';
    return kExitBadInput;
  }
  const std::string path = argv[first];
  if (std::optional<int> done = StartCommand(argc, argv, first + 1, "save FILE", "", "",
                                             {NatalSourceOptions()}, args))
    return *done;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  const FileStatus fs = SaveChartFile(path, s);
  if (!fs.ok) {
    std::cerr << fs.message << '\n';
    return fs.badInput ? kExitBadInput : kExitFailure;
  }
  return kExitOk;
}

constexpr OptionInfo kJson[] = {
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出"), "print as JSON"},
};

int RunOpen(int argc, char** argv, int first) {
  Args args;
  if (argc <= first || std::string_view(argv[first]).starts_with("--") ||
      std::string_view(argv[first]) == "-h") {
    if (std::optional<int> done = StartCommand(
            argc, argv, first, "open FILE",
            XH_TR_NOOP("xh::cli::Help", "開啟命盤: 讀命盤檔 FILE, 印出出生資料視窗會填入的各欄。"),
            "Reads the chart file FILE and prints the fields the birth data dialog is\n"
            "filled with.",
            {kJson}, args))
      return *done;
    std::cerr << XhTr("xh::cli::Message", "需要檔名 / FILE is required: xingheng-cli open FILE") << '\n';
    return kExitBadInput;
  }
  const std::string path = argv[first];
  if (std::optional<int> done = StartCommand(argc, argv, first + 1, "open FILE", "", "", {kJson}, args))
    return *done;
  ChartState s;
  if (std::optional<int> rc = ReadChartFile(path, s)) return *rc;
  // The fields of the birth data dialog, top to bottom, as texts.
  std::vector<std::pair<std::string, std::string>> fields = {
      {"pname", s.PersonName},
      {"bplace", FieldPlainText(s.BirthPlace)},
      {"year", FieldPlainText(s.BirthYear)},
      {"month", FieldPlainText(s.BirthMonth)},
      {"date", FieldPlainText(s.BirthDay)},
      {"hour", FieldPlainText(s.BirthHour)},
      {"minute", FieldPlainText(s.BirthMinute)},
      {"tzone", PlainForm(s.BirthZone)},
      {"Longi", FieldPlainText(s.BirthLong)},
      {"Lati", FieldPlainText(s.BirthLat)},
  };
  // The seconds and 時辰不詳, when the file has them (the dialog's fields of
  // the same names).
  if (!s.BirthSecond.IsEmpty())
    fields.insert(fields.begin() + 7, {"second", FieldPlainText(s.BirthSecond)});
  if (s.BirthTimeUnknown != TimeUnknown::Known)
    fields.push_back({"timeUnknown", s.BirthTimeUnknown == TimeUnknown::Noon ? "正午" : "日出"});
  if (args.Has("json")) {
    JsonObject j;
    for (const auto& [name, value] : fields) j.Lines(name, {value});
    std::cout << j.Text();
    return kExitOk;
  }
  std::vector<std::string> lines;
  for (const auto& [name, value] : fields) lines.push_back(name + "\t" + value);
  PrintSection(std::cout, "Form4", lines);
  return kExitOk;
}

}  // namespace

const Command& SaveCommand() {
  static const Command c{"save", XH_TR_NOOP("xh::cli::Help", "儲存命盤: 把出生資料寫成命盤檔"),
                         "write the chart file of the birth data", RunSave};
  return c;
}

const Command& OpenCommand() {
  static const Command c{"open",
                         XH_TR_NOOP("xh::cli::Help", "開啟命盤: 印出命盤檔填入出生資料視窗的內容"),
                         "print what a chart file fills into the birth data dialog", RunOpen};
  return c;
}

}  // namespace xh::cli
