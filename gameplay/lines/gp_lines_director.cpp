/*
 * Offers each new zone to the daily line and then to the average line, and lets the first that
 * accepts take it. Each line decides for itself whether the zone suits it; a line not set in the
 * scene is passed over.
 */
#include "gameplay/lines/gp_lines_director.h"

#include "registry/pg_sig.h"
#include "gameplay/zones/parking_zone_model.h"

void GPLinesDirector::OnCreate() {
  ResetLines();
  ParkingZoneModel::me()->OnNewParkZoneAdded.Add(host::Event<Rectangle>::Handler::Bind<&GPLinesDirector::UpdateLines>(this));
  pgSIG::GP().ChangeGPComponentState.AddListener<&GPLinesDirector::OnStateChanged>(this);
}

void GPLinesDirector::OnDestroy() {
  // The zone model may be destroyed first, and then there is nothing to unsubscribe from.
  if (ParkingZoneModel::isInScene()) {
    ParkingZoneModel::me()->OnNewParkZoneAdded.Remove(
        host::Event<Rectangle>::Handler::Bind<&GPLinesDirector::UpdateLines>(this));
  }
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&GPLinesDirector::OnStateChanged>(this);
}

void GPLinesDirector::OnStateChanged(GPState state) {
  // Other states leave the lines where they are, so they stay in view after a loss.
  if (state == GPState::Special_Reset) ResetLines();
}

void GPLinesDirector::ResetLines() {
  if (DailyRecordLine) DailyRecordLine->ResetLine();
  if (AverageScoreLine) AverageScoreLine->ResetLine();
}

void GPLinesDirector::UpdateLines(Rectangle rect) {
  if (DailyRecordLine && DailyRecordLine->ToBeSetOnThisPlatform(rect)) {
    DailyRecordLine->SetOnThisPlatform(rect);
    // Leaving here keeps two lines from lying on top of each other on one zone.
    return;
  }
  if (AverageScoreLine && AverageScoreLine->ToBeSetOnThisPlatform(rect)) AverageScoreLine->SetOnThisPlatform(rect);
}
