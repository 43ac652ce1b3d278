/*
 * Holds the refresh relations as one constant table and hands it out read-only through
 * Relations(). Each record here sets only its name; its trigger and refreshed list keep their
 * member defaults. The table's order is the order the relations are registered in, and
 * ComputeRelation reads one record at a time from it.
 */
#include "presentation/relation_record.h"

namespace presentation {
namespace {

// The refresh relations, in registration order.
constexpr RelationRecord kRecords[] = {
    {.name = "SYSUNITVOLFLOW_Refresh"},
    {.name = "SYSUNITVOL_Refresh"},
    {.name = "SYSUNITSTDVOLFLOW_Refresh"},
    {.name = "SYSUNITSTDVOL_Refresh"},
    {.name = "SYSUNITMASSFLOW_Refresh"},
    {.name = "SYSUNITMASS_Refresh"},
    {.name = "SYSUNITDENSITY_Refresh"},
    {.name = "SYSUNITSTDDENSITY_Refresh"},
    {.name = "SYSUNITTEMPERATURE_Refresh"},
    {.name = "HMIASSIGNLINE_Refresh"},
    {.name = "HMIASSIGNLINE2_Refresh"},
    {.name = "HMITST_Refresh"},
    {.name = "TOTRST1_Refresh"},
    {.name = "TOTRST2_Refresh"},
    {.name = "TOTRSTALL_Refresh"},
    {.name = "CURROUTPASSIGN_Refresh"},
    {.name = "CURROUTPSIMMODE_Refresh"},
    {.name = "FREQOUTPASSIGN_Refresh"},
    {.name = "FREQOUTPSIMMODE_Refresh"},
    {.name = "PULSEOUTPASSIGN_Refresh"},
    {.name = "STATERELOUTPASSIGN_Refresh"},
    {.name = "STATERELOUTPSIMMODE_Refresh"},
    {.name = "PROCPARAASSIGNLOWFLOW_Refresh"},
    {.name = "PROCPARAZEROPOINTADJ_Refresh"},
    {.name = "PROCPARAMEASUREFLUID_Refresh"},
    {.name = "PROCPARADENSITYADJ_Refresh"},
    {.name = "PROCPARARESTOREORIG_Refresh"},
    {.name = "PROCPARASTOREORIG_Refresh"},
    {.name = "SENSCORIOLISPARANOMINALDIAMETERMM_Refresh"},
    {.name = "SENSCORIOLISPARANOMINALDIAMETERINCH_Refresh"},
    {.name = "SUPERVISIONSIMMEASVAR_Refresh"},
    {.name = "SUPERVISIONASSIGNSYSERROR_Refresh"},
    {.name = "SUPERVISIONASSIGNPROCERROR_Refresh"},
    {.name = "SUPERVISIONRST_Refresh"},
    {.name = "AMPCORIOLISPARADSPMODE_Refresh"},
    {.name = "SERVICECORIOLISGASMODE_Refresh"},
    {.name = "SERVICECORIOLISGASTYPE_Refresh"},
};

}  // namespace

// The span covers all 37 records, from SYSUNITVOLFLOW_Refresh to SERVICECORIOLISGASTYPE_Refresh.
std::span<const RelationRecord> Relations() {
  // The span views the array without copying it. kRecords is a namespace-scope constexpr array
  // with static storage duration, so a caller may keep the span for the life of the program.
  return kRecords;
}

}  // namespace presentation
