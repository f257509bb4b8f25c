// What the commands of the predictive charts share: the natal chart from
// the birth options or a chart file, and the printed sections.
#pragma once

#include <functional>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "cli/common.h"
#include "predict/contacts.h"
#include "wheel/main_view.h"

namespace xh::cli {

// The birth data options of natal and --chart FILE.
std::span<const OptionInfo> NatalSourceOptions();

// Parses the options, answers --help and checks the drawing options.
// Returns an exit status when the command is done (help, or an error
// already told on standard error), nothing when it should go on.
std::optional<int> StartCommand(int argc, char** argv, int first, std::string_view name,
                                std::string_view summaryZh, std::string_view summaryEn,
                                std::initializer_list<std::span<const OptionInfo>> optionLists,
                                Args& args);

// The birth data from --chart FILE, from the birth options (as the birth
// data dialog stores them), or the start-up chart; nothing computed. An
// exit status when they cannot be used (told on standard error).
std::optional<int> LoadBirthData(const Args& args, ChartState& s);

// LoadBirthData and the natal computation, as the main window has it before
// a predictive chart is chosen.
std::optional<int> ComputeNatalFromArgs(const Args& args, ChartState& s);

// The sections of a predictive chart: [header] (its first headerLines
// printed lines), [List1], [List2], [List3], and [Form5] (the contact rows,
// items separated by a tab) when rows is given; with --json the same
// sections and the chart's numbers, with the natal arrays unless natal is
// false (a chart drawn without a natal chart); more adds numbers of a chart
// that the chart state does not hold.
void PrintPredictiveChart(const Args& args, const ChartState& s,
                          const std::vector<std::string>& printed, std::size_t headerLines,
                          const MainView& view, const std::vector<ContactRow>* rows,
                          bool natal = true, const std::function<void(JsonObject&)>& more = {});

// Writes the image files and gives the exit status.
int FinishDrawing(const DrawingSession& session);

}  // namespace xh::cli
