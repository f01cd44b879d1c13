#pragma once
// What the computation error worksheet binds at start-up beside its entry in
// the worksheet list: its opener from row 9.
void bindDataReductionWorksheet();
