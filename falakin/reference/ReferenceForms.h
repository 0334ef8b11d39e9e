#pragma once
// Joins the reference-data windows to FALAKIN's start-up order, so the
// frame creates each at its place and the main menu opens them.

void JoinReferenceForms();
