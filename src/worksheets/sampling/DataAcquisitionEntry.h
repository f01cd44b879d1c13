#pragma once
// What the digital sampling worksheet binds at start-up beside its entry in
// the worksheet list: its opener from row 8.
void bindDataAcquisitionWorksheet();
