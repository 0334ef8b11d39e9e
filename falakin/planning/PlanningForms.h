#pragma once
// Joins the computing windows and their shared chart window to FALAKIN's
// start-up order, so the frame creates each at its place.

void JoinPlanningForms();
