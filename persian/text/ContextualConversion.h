#pragma once
// The contextual Iran System conversion shared by both converter classes.

#include <cstdint>
#include <string>

#include "persian/text/TextCodes.h"

enum class TContextTarget { Ipt, BsFarsi };

std::string ConvertContextual(const std::string& S, TContextTarget target, const TCodeSet& joining,
                              const TCodeSet& nonJoining);

// Joining class of the 1-based position Pos of S; throws std::out_of_range
// unless 1 <= Pos and Pos + 1 <= S.size().
uint8_t JoiningFormAt(const std::string& S, int Pos, const TCodeSet& joining, const TCodeSet& nonJoining);
