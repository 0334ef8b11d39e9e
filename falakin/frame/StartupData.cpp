#include "falakin/frame/StartupData.h"

#if __has_include("falakin/data/DataModl.h")
#include "falakin/data/DataModl.h"
#define FALAKIN_HAS_DATA_MODULE 1
#endif
#if __has_include("falakin/data/PrintDM.h")
#include "falakin/data/PrintDM.h"
#define FALAKIN_HAS_PRINT_MODULE 1
#endif

const char* const DataFilesErrorText = " Eroor in Data Files               ";

void CreateMainDataModule()
{
#ifdef FALAKIN_HAS_DATA_MODULE
    try {
        fmDataModule = new TfmDataModule();
    } catch (const std::exception& e) {
        throw EDataFilesError(e.what());
    }
#endif
}

void FreeMainDataModule()
{
#ifdef FALAKIN_HAS_DATA_MODULE
    delete fmDataModule;
    fmDataModule = nullptr;
#endif
}

void CreatePrintDataModule()
{
#ifdef FALAKIN_HAS_PRINT_MODULE
    try {
        PrintDataModule = new TPrintDataModule();
    } catch (const std::exception& e) {
        throw EDataFilesError(e.what());
    }
#endif
}

void FreePrintDataModule()
{
#ifdef FALAKIN_HAS_PRINT_MODULE
    delete PrintDataModule;
    PrintDataModule = nullptr;
#endif
}
