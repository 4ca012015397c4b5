#pragma once

// The machine texts: processor description, compiler, version, operating
// system and instruction set.
#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "sysinfo/OperatingSystemText.h"
#include "sysinfo/ProcessorDescription.h"
#include "sysinfo/VersionInfo.h"
