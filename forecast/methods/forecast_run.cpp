// The forecast run: every draw of the range through the chosen method, then the
// lines into the result grid.
#include <cmath>

#include "archive/numbers.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

void RunForecast(ProgramState& state, ForecastGrids grids, std::string_view methodText, std::string_view wheelText) {
  state.MethodCode = methodText == "VERTIBILI" ? kMethodVertibili : kMethodMagic;

  DrawArchive archive(state.ArchiveFile());
  if (archive.OpenArchive()) archive.Preload();
  const double count = archive.CountDraws();

  FlexGrid& work = grids.work;
  (void)work.SetRows(1);
  (void)work.SetRows(100);
  (void)work.SetFixedRows(1);

  const double from = state.RangeFrom;
  const double to = state.RangeTo;
  const double step = from > to ? -1 : 1;
  state.ResultRow = 1;

  if (state.MethodCode == kMethodVertibili) state.SelectedWheel = PickWheel(state, wheelText);

  if (std::isfinite(from) && std::isfinite(to)) {
    for (double G = from; step > 0 ? G <= to : G >= to; G += step) {
      // Draws outside 1..count add no line; skip whole stretches of them at once
      // (the walk stays on the same whole steps from RangeFrom).
      if (step > 0 && G < 0) G += std::ceil(-G);
      if (step < 0 && G > count + 1) G -= std::floor(G - count - 1);
      if (step > 0 ? G > to || G > count + 1 : G < to || G < 0) break;
      const std::int64_t recordNumber = RoundHalfEven(G);
      if (recordNumber < 1) continue;
      const auto record = archive.ReadDrawRecord(recordNumber);
      if (!record) continue;
      LoadDrawNumbers(*record, state.DrawNumbers);
      if (state.MethodCode == kMethodVertibili) {
        VertibiliStep(state, work, G, *record);
      } else {
        MagicStep(state, work, G, *record);
      }
    }
  }

  state.ForecastRowCount = state.ResultRow - 1;
  archive.CloseArchive();
  CopyToResultGrid(state, grids);
}

}  // namespace sortilux
