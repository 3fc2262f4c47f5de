#pragma once

#include "export/writerhelpers.h"
#include "jflap/jflap.h"
#include "layout/plan.h"

#include <string>

namespace rgfa {

//! The automaton a picture shows, as a JFLAP document: a state each planned state at its
//! place, the first one initial, and a move each label of each drawn edge ("#" is the empty
//! word). The state "#" is the accepting one of a grammar's picture; a picture without it (the
//! DFA window's) has its square states accepting. Names and labels are turned into UTF-8 by
//! `decodeByte`, control characters into their hexadecimal code ("<0D>").
JflapDocument planJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte = {});

//! Returns the picture's automaton as the text of a JFLAP file (planJflap, jflapText). Throws
//! std::runtime_error when the plan holds a fault, and std::length_error past the size a file
//! of the plan-written formats is written for.
std::string writeJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte = {});

} // namespace rgfa
