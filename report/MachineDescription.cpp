/*
 * Fills a fresh MachineDescription by asking sysinfo for one text at a time. Nothing is cached
 * here, so each call asks again, and an exception from one of the getters leaves before a partly
 * filled record is returned.
 */
#include "report/MachineDescription.h"

#include "sysinfo/CompilerTexts.h"
#include "sysinfo/InstructionSetText.h"
#include "sysinfo/MachineTag.h"
#include "sysinfo/OperatingSystemText.h"
#include "sysinfo/ProcessorDescription.h"
#include "sysinfo/VersionInfo.h"

namespace report {

MachineDescription SystemMachineDescription()
{
    MachineDescription machine;
    machine.machineTag = sysinfo::MachineTag();
    machine.processor = sysinfo::ProcessorDescription();
    machine.instructionSet = sysinfo::InstructionSetText();
    machine.operatingSystem = sysinfo::OperatingSystemText();
    machine.programVersion = sysinfo::ProgramVersionText();
    machine.compiler = sysinfo::CompilerIdentifier();
    machine.compilerSettings = sysinfo::CompilerSettingsText();
    return machine;
}

} // namespace report
